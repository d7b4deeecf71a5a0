// The editor window's data rules against the real host and real SQLite:
// loading, the tag change rule, dropped tags, updates of other leafs and the
// reload on focus.
import { describe, expect, test } from 'vitest';
import type { WholeLeaf } from '@store/records';
import { withRealHost } from '../../../store/testing/realHost';

const real = withRealHost();

function leaf(id: string, patch: Partial<WholeLeaf> = {}): WholeLeaf {
  const at = new Date('2026-03-01T09:00:00.000Z');
  return {
    id,
    title: id,
    notes: '',
    createdAt: at,
    updatedAt: at,
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    comments: [],
    ...patch,
  };
}

/** A fresh store and model module pair on a database of its own with one branch of two leafs. */
async function setup() {
  const store = await real.freshStore();
  const folder = real.newStorageFolder();
  await store.saveConfig({
    storage_location: folder,
    item_types: [{ id: 'type-1', name: 'Task', color: '#B5EAD7' }],
    dark_mode: false,
    version: '1.2.0',
    branch_order: [],
    default_leaf_type: null,
    last_branch_id: null,
  });
  await store.initDatabase(folder);
  await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
  await store.createTag({ id: 'tag-1', name: 'work' });
  await store.createItem('client-1', leaf('item-a', { title: 'Shown', tags: [{ id: 'tag-1', name: 'work' }] }));
  await store.createItem('client-1', leaf('item-b', { title: 'Other' }));
  const { EditorWindowModel } = await import('./editorWindowModel');
  return { store, EditorWindowModel };
}

describe('editor window data', () => {
  test('opens the leaf with the other leafs and tags; an unknown id opens nothing', async () => {
    const { EditorWindowModel } = await setup();
    const model = new EditorWindowModel('item-a');
    await model.open();
    expect(model.getData().loading).toBe(false);
    expect(model.session.getState().leaf?.title).toBe('Shown');
    expect(model.getData().allLeafs.map((l) => l.id).sort()).toEqual(['item-a', 'item-b']);
    expect(model.getData().leafTypes.map((t) => t.name)).toEqual(['Task']);
    const missing = new EditorWindowModel('item-none');
    await missing.open();
    expect(missing.session.getState().leaf).toBeNull();
    expect(missing.getData().loading).toBe(false);
  });

  test('shows the note, with the tags, before every other leaf is read', async () => {
    const { EditorWindowModel } = await setup();
    const model = new EditorWindowModel('item-a');
    const seen: { loading: boolean; leafsLoading: boolean; leaf: boolean; leafs: number; tags: number }[] = [];
    model.subscribe(() => {
      const d = model.getData();
      seen.push({ loading: d.loading, leafsLoading: d.leafsLoading, leaf: !!model.session.getState().leaf, leafs: d.allLeafs.length, tags: d.allTags.length });
    });
    await model.open();
    const firstShown = seen.find((d) => !d.loading);
    expect(firstShown).toEqual({ loading: false, leafsLoading: true, leaf: true, leafs: 0, tags: 1 });
    expect(seen.at(-1)).toEqual({ loading: false, leafsLoading: false, leaf: true, leafs: 2, tags: 1 });
  });

  test('a new hashtag tag is created and linked at once, carrying the stored notes, not the unsaved ones', async () => {
    const { store, EditorWindowModel } = await setup();
    const model = new EditorWindowModel('item-a');
    await model.open();
    model.session.setTitle('Unsaved title');
    // A tag made by the editor under a new id, and one whose name already exists under another id.
    await model.tagsChanged([
      { id: 'tag-new', name: 'urgent' },
      { id: 'tag-dup', name: 'work' },
    ]);
    const stored = (await store.getItem('item-a'))!;
    expect(stored.tags.map((t) => `${t.id}:${t.name}`).sort()).toEqual(['tag-1:work', 'tag-new:urgent']);
    expect(stored.title).toBe('Shown');
    expect(model.getData().allTags.map((t) => t.name).sort()).toEqual(['urgent', 'work']);
    expect(model.session.getState().unsaved).toBe(true);
    // The next save keeps the tags just written.
    await model.session.save();
    const saved = (await store.getItem('item-a'))!;
    expect(saved.title).toBe('Unsaved title');
    expect(saved.tags.map((t) => t.name).sort()).toEqual(['urgent', 'work']);
  });

  test('dropped tags are deleted one by one, a failing one does not stop the others', async () => {
    const { store, EditorWindowModel } = await setup();
    await store.createTag({ id: 'tag-2', name: 'later' });
    const model = new EditorWindowModel('item-a');
    await model.open();
    await model.droppedAutoTags(['tag-gone', 'tag-2']);
    expect((await store.getAllTags()).map((t) => t.id)).toEqual(['tag-1']);
    expect(model.getData().allTags.map((t) => t.id)).toEqual(['tag-1']);
  });

  test('reload on focus refreshes other leafs and adopts a changed shown leaf', async () => {
    const { store, EditorWindowModel } = await setup();
    const model = new EditorWindowModel('item-a');
    await model.open();
    const other = (await store.getItem('item-b'))!;
    await store.updateItem({ ...other, title: 'Other renamed' });
    await model.reloadOnFocus();
    expect(model.session.getState().title).toBe('Shown');
    expect(model.getData().allLeafs.find((l) => l.id === 'item-b')?.title).toBe('Other renamed');
    const shown = (await store.getItem('item-a'))!;
    await store.updateItem({ ...shown, title: 'Renamed elsewhere', updatedAt: new Date() });
    await model.reloadOnFocus();
    expect(model.session.getState()).toMatchObject({ title: 'Renamed elsewhere', unsaved: false, firstChange: true });
  });

  test('a reference menu update writes the other leaf and refreshes the list', async () => {
    const { store, EditorWindowModel } = await setup();
    const model = new EditorWindowModel('item-a');
    await model.open();
    const other = model.getData().allLeafs.find((l) => l.id === 'item-b')!;
    await model.updateLeaf({ ...other, status: 'done' });
    expect((await store.getItem('item-b'))!.status).toBe('done');
    expect(model.getData().allLeafs.find((l) => l.id === 'item-b')?.status).toBe('done');
  });
});

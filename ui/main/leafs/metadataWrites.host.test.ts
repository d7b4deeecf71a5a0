// The main window holds leafs without their bodies and without their comment
// threads. Whatever the detail panel changes on a leaf whose note and thread
// were never opened, the stored notes and comments stay byte for byte what
// they were; only a removed tag's hashtags are rewritten.
import { describe, expect, it, vi } from 'vitest';
import type { WholeLeaf } from '@store/records';
import { withRealHost } from '../../../store/testing/realHost';

const real = withRealHost();

// Not the compact form the editor writes, with characters beyond ASCII: any
// rewrite of the body would show.
const BODY =
  '{ "root": {"children": [{"type": "paragraph", "children": [{"type": "text", "text": "Größe 😀 \\u00e9"},' +
  ' {"type": "hashtag", "text": "#Keep"}]}], "type": "root", "version": 1} }\n';

async function setup() {
  const store = await real.freshStore();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  await store.initDatabase(real.newStorageFolder());
  const keep = { id: 'tag-keep', name: 'keep' };
  const other = { id: 'tag-other', name: 'other' };
  await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
  await store.createTag(keep);
  await store.createTag(other);
  const at = new Date('2026-03-01T09:00:00.000Z');
  const leaf: WholeLeaf = {
    id: 'item-1',
    title: 'Never opened',
    notes: BODY,
    createdAt: at,
    updatedAt: at,
    status: 'none',
    typeId: 'type-1',
    tags: [keep, other],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    // Two of equal time: the record's summary must not be taken for the thread.
    comments: [
      { id: 'comment-a', text: 'Première 😀', timestamp: at },
      { id: 'comment-b', text: 'second', timestamp: at },
    ],
  };
  await store.createItem('client-1', leaf);

  const { resetWorkspace, getWorkspace } = await import('../state/workspace');
  const { handleUpdateItem } = await import('./leafActions');
  const { handleHashtagsRemoved } = await import('../tags/tagActions');
  const branches = await store.getAllClients();
  resetWorkspace({ loaded: true, branches, allTags: await store.getAllTags(), selectedBranch: branches[0] });
  const current = () => getWorkspace().branches[0].leafs[0];
  const storedNotes = async () => {
    const db = await store.getDatabase();
    const [row] = await db.select<{ notes: string; hex: string }>('SELECT notes, hex(notes) AS hex FROM items');
    const comments = await db.select('SELECT rowid, id, item_id, hex(text) AS text, timestamp FROM comments ORDER BY rowid');
    return { ...row, comments };
  };
  return { store, current, storedNotes, handleUpdateItem, handleHashtagsRemoved, keep, other };
}

describe('metadata writes from the main window', () => {
  it('leave the notes and comments of a never opened leaf byte-identical', async () => {
    const { current, storedNotes, handleUpdateItem, handleHashtagsRemoved, keep } = await setup();
    const before = await storedNotes();
    expect(before.notes).toBe(BODY);
    expect(before.comments).toHaveLength(2);
    expect('notes' in current()).toBe(false);
    expect(current()).toMatchObject({ commentCount: 2, lastComment: { id: 'comment-b' } });

    const changes: [string, () => object][] = [
      ['title', () => ({ title: 'Renamed' })],
      ['status', () => ({ status: 'review' })],
      ['priority and type', () => ({ priority: 'high', typeId: 'type-2' })],
      ['follow-up', () => ({ followUpDate: new Date('2026-04-01T00:00:00.000Z'), followUpContact: 'Dana' })],
      ['a new tag', () => ({ tags: [...current().tags, { id: 'tag-new', name: 'fresh' }] })],
    ];
    for (const [what, change] of changes) {
      expect(await handleUpdateItem({ ...current(), ...change() }), what).toBe(true);
      expect(await storedNotes(), what).toEqual(before);
    }
    // A removed tag whose hashtag is not in the notes: the notes stay too.
    const remaining = current().tags.filter((t) => t.name !== 'other');
    expect(await handleUpdateItem({ ...current(), tags: remaining })).toBe(true);
    await handleHashtagsRemoved(current().id, ['other']);
    expect(await storedNotes()).toEqual(before);
    expect(current()).toMatchObject({ title: 'Renamed', status: 'review', priority: 'high', followUpContact: 'Dana', commentCount: 2 });
    expect(current().tags.map((t) => t.name).sort()).toEqual(['fresh', 'keep']);
    expect('notes' in current()).toBe(false);

    // Removing the tag whose hashtag is there turns it into text, and only that.
    await handleUpdateItem({ ...current(), tags: current().tags.filter((t) => t.id !== keep.id) });
    await handleHashtagsRemoved(current().id, ['keep']);
    const after = JSON.parse((await storedNotes()).notes);
    expect(after).toEqual({
      ...JSON.parse(BODY),
      root: {
        ...JSON.parse(BODY).root,
        children: [{ type: 'paragraph', children: [{ type: 'text', text: 'Größe 😀 é' }, { type: 'text', text: 'Keep' }] }],
      },
    });
  });

  it('duplicate copies the body it reads; the search extract follows every body written', async () => {
    const { store, current } = await setup();
    const { handleDuplicateItem } = await import('./leafActions');
    const copy = await handleDuplicateItem(current());
    expect(copy).not.toBeNull();
    expect((await store.getItem(copy!.id))?.notes).toBe(BODY);
    const texts = await store.getNoteTexts();
    expect(texts.get('item-1')?.text).toBe('Größe 😀 é');
    expect(texts.get(copy!.id)?.text).toBe('Größe 😀 é');

    const full = (await store.getItem('item-1'))!;
    await store.updateItemWithNotes({ ...full, notes: '{"root":{"children":[{"children":[{"type":"text","text":"new words"}]}]}}' });
    expect((await store.getNoteTexts(['item-1'])).get('item-1')?.text).toBe('new words');
    // Written past the store (an older version, a raw statement): the extract
    // is dropped with the old body and made again from the new one.
    const db = await store.getDatabase();
    await db.execute("UPDATE items SET notes = 'plain raw words' WHERE id = 'item-1'");
    expect((await db.select("SELECT * FROM note_texts WHERE item_id = 'item-1'")).length).toBe(0);
    expect((await store.getNoteTexts()).get('item-1')?.text).toBe('plain raw words');
    expect((await db.select("SELECT text FROM note_texts WHERE item_id = 'item-1'"))).toEqual([{ text: 'plain raw words' }]);
  });

  // Bodies written as a BLOB by another tool or raw SQL: UTF-8 bytes of the
  // body, and bytes that are no text at all.
  it.each([
    ['UTF-8 bytes', `X'${Buffer.from(BODY, 'utf8').toString('hex')}'`, BODY],
    ['bytes that are no text', "X'416C706861FF80E282'", '{"unreadableStoredBytes":"416C706861FF80E282"}'],
  ])('a body stored as %s stays byte for byte through metadata writes and tag removal; a duplicate copies what it reads', async (_case, bytesSql, readsAs) => {
    const { store, current, storedNotes, handleUpdateItem, handleHashtagsRemoved } = await setup();
    const db = await store.getDatabase();
    await db.execute(`UPDATE items SET notes = ${bytesSql} WHERE id = 'item-1'`);
    const blob = async () => (await db.select<{ kind: string }>("SELECT typeof(notes) AS kind FROM items WHERE id = 'item-1'"))[0].kind;
    const before = await storedNotes();
    expect(await blob()).toBe('blob');

    expect(await handleUpdateItem({ ...current(), title: 'Renamed', tags: current().tags.filter((t) => t.name !== 'other') })).toBe(true);
    await handleHashtagsRemoved(current().id, ['other']);
    expect((await storedNotes()).hex).toBe(before.hex);
    expect(await blob()).toBe('blob');

    const { handleDuplicateItem } = await import('./leafActions');
    const copy = await handleDuplicateItem(current());
    expect((await store.getItem(copy!.id))?.notes).toBe(readsAs);
    expect((await storedNotes()).hex).toBe(before.hex);
  });
});

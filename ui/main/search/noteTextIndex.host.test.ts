// The extracts the search matches against, brought up to the leafs the
// window holds: all of them the first time, afterwards only those of leafs
// whose updated time moved (a leaf written in another window, or here),
// each given back exactly as stored, capitals and all.
import { expect, it, vi } from 'vitest';
import type { Leaf, LeafWithNotes } from '@store/records';
import { withRealHost } from '../../../store/testing/realHost';

const real = withRealHost();

const doc = (words: string) => JSON.stringify({ root: { type: 'root', children: [{ type: 'paragraph', children: [{ type: 'text', text: words }] }] } });

it('reads every extract once, then again only for leafs whose updated time moved', async () => {
  const store = await real.freshStore();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  await store.initDatabase(real.newStorageFolder());
  const { noteText, refreshNoteTexts } = await import('./noteTextIndex');
  await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
  const at = new Date('2026-03-01T09:00:00.000Z');
  const leaf = (id: string, words: string): LeafWithNotes => ({
    id,
    title: id,
    notes: doc(words),
    createdAt: at,
    updatedAt: at,
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    comments: [],
  });
  await store.createItem('client-1', leaf('item-1', 'Alpha one'));
  await store.createItem('client-1', leaf('item-2', 'beta Two'));
  const held = async () => (await store.getAllClients())[0].leafs;
  const db = await store.getDatabase();
  const texts = (leafs: Leaf[]) => leafs.map((l) => [l.id, noteText(l)]);

  let leafs = await held();
  await refreshNoteTexts(leafs);
  expect(texts(leafs)).toEqual([
    ['item-1', 'Alpha one'],
    ['item-2', 'beta Two'],
  ]);

  // Written behind the window's back without a new updated time (and the
  // time stored in another form of the same instant): not read again.
  await db.execute("UPDATE note_texts SET text = 'changed behind' WHERE item_id = 'item-2'");
  await db.execute("UPDATE items SET updated_at = '2026-03-01T09:00:00Z' WHERE id = 'item-2'");
  // A body written with a new updated time, and one moved back in time (an
  // import can do that): both read again.
  await store.updateItemWithNotes({ ...leaf('item-1', 'alpha rewritten'), updatedAt: new Date('2026-03-02T10:00:00.000Z') });
  leafs = await held();
  await refreshNoteTexts(leafs);
  expect(texts(leafs)).toEqual(
    expect.arrayContaining([
      ['item-1', 'alpha rewritten'],
      ['item-2', 'beta Two'],
    ]),
  );
  await store.updateItemWithNotes({ ...leaf('item-2', 'beta older'), updatedAt: new Date('2025-01-01T00:00:00.000Z') });
  leafs = await held();
  await refreshNoteTexts(leafs);
  expect(texts(leafs)).toEqual(
    expect.arrayContaining([
      ['item-1', 'alpha rewritten'],
      ['item-2', 'beta older'],
    ]),
  );
});

// The extracts and comment texts the search matches against, brought up to
// the leafs the window holds: all of them the first time, afterwards only
// those of leafs whose updated time or comment count moved (a leaf written
// in another window, or here), each given back exactly as stored, capitals
// and all.
import { expect, it, vi } from 'vitest';
import type { Leaf, WholeLeaf } from '@store/records';
import { withRealHost } from '../../../store/testing/realHost';
import { recordOf } from '../../../store/testing/wholeLeaf';
import { parseSearchQuery } from './parseSearchQuery';

const real = withRealHost();

const doc = (words: string) => JSON.stringify({ root: { type: 'root', children: [{ type: 'paragraph', children: [{ type: 'text', text: words }] }] } });

it('reads every extract once, then again only for leafs whose updated time moved', async () => {
  const store = await real.freshStore();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  await store.initDatabase(real.newStorageFolder());
  const { noteText, refreshNoteTexts } = await import('./noteTextIndex');
  await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
  const at = new Date('2026-03-01T09:00:00.000Z');
  const leaf = (id: string, words: string): WholeLeaf => ({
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
  await store.updateItemWithNotes(recordOf({ ...leaf('item-1', 'alpha rewritten'), updatedAt: new Date('2026-03-02T10:00:00.000Z') }));
  leafs = await held();
  await refreshNoteTexts(leafs);
  expect(texts(leafs)).toEqual(
    expect.arrayContaining([
      ['item-1', 'alpha rewritten'],
      ['item-2', 'beta Two'],
    ]),
  );
  await store.updateItemWithNotes(recordOf({ ...leaf('item-2', 'beta older'), updatedAt: new Date('2025-01-01T00:00:00.000Z') }));
  leafs = await held();
  await refreshNoteTexts(leafs);
  expect(texts(leafs)).toEqual(
    expect.arrayContaining([
      ['item-1', 'alpha rewritten'],
      ['item-2', 'beta older'],
    ]),
  );
});

// The records carry no thread: the search finds a comment by its text read
// with the extracts, and again after another window changed the thread.
it('finds leafs by comment text, also after another window changed their comments', async () => {
  const folder = real.newStorageFolder();
  const other = await real.freshStore();
  await other.initDatabase(folder);
  const store = await real.freshStore();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  await store.initDatabase(folder);
  const { refreshNoteTexts } = await import('./noteTextIndex');
  const { searchLeafs } = await import('./searchLeafs');
  const at = new Date('2026-03-01T09:00:00.000Z');
  await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
  const comment = { id: 'comment-1', text: 'Call the Plumber', timestamp: at };
  await store.createItem('client-1', {
    ...recordOf({ id: 'item-1', title: 'House', notes: '', createdAt: at, updatedAt: at, status: 'none', typeId: 'type-1', tags: [], followUpDate: null, followUpContact: '', priority: 'none', comments: [] }),
    comments: [comment],
  });
  const found = async (text: string) => {
    const branches = await store.getAllClients();
    await refreshNoteTexts(branches[0].leafs);
    return searchLeafs(branches, parseSearchQuery(text), []).map((r) => [r.item.id, r.matchedFields.comments]);
  };
  expect(await found('plumber')).toEqual([['item-1', ['Call the Plumber']]]);

  // The other window edits the comment and stamps the leaf, as its comment actions do.
  await other.updateComment({ id: 'comment-1', text: 'Call the Electrician' });
  const [leaf] = (await other.getAllClients())[0].leafs;
  await other.updateItem({ ...leaf, updatedAt: new Date('2026-03-02T09:00:00.000Z') });
  expect(await found('plumber')).toEqual([]);
  expect(await found('electrician')).toEqual([['item-1', ['Call the Electrician']]]);

  // A comment written without the stamp that follows it is found all the same.
  await other.addComment('item-1', { id: 'comment-2', text: 'Electrician booked', timestamp: new Date('2026-03-03T09:00:00.000Z') });
  expect(await found('electrician')).toEqual([['item-1', ['Call the Electrician', 'Electrician booked']]]);
});

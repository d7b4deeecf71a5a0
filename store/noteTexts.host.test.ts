// The search's extracts read a page at a time must add up to what one read
// of them all gives: every leaf once with its latest extract and its comment
// texts in the thread's order, the missing extracts computed from their
// bodies, whatever the page size and even when another window rewrites a
// leaf between two pages.
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { WholeLeaf } from './records';
import type { NoteText } from './noteTexts';
import { withRealHost } from './testing/realHost';
import { recordOf } from './testing/wholeLeaf';

const real = withRealHost();
type Store = Awaited<ReturnType<typeof real.freshStore>>;
let store: Store;
let other: Store;
// Runs before the next request for a page after the first.
let beforeNextPage: (() => Promise<unknown>) | null = null;

const doc = (words: string) => JSON.stringify({ root: { type: 'root', children: [{ type: 'paragraph', children: [{ type: 'text', text: words }] }] } });
const at = new Date('2026-03-01T09:00:00.000Z');
const later = new Date('2026-03-01T10:00:00.000Z');
const leaf = (id: string, words: string, comments: WholeLeaf['comments'] = []): WholeLeaf => ({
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
  comments,
});
// Stored out of time order, with a tie: the thread's order is by time, then as stored.
const THREAD = [
  { id: 'comment-b', text: 'Second', timestamp: later },
  { id: 'comment-a', text: 'First', timestamp: at },
  { id: 'comment-c', text: 'Third', timestamp: later },
];
const THREAD_TEXTS = ['First', 'Second', 'Third'];

beforeAll(async () => {
  store = await real.freshStore();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  const folder = real.newStorageFolder();
  await store.initDatabase(folder);
  const bridge = await import('@bridge/host');
  const plain = real.host().transport('main');
  bridge.setTransport(
    async (cmd, args) => {
      const write = beforeNextPage;
      if (write && cmd === 'sql.select' && /rowid > \?/.test(String(args.query))) {
        beforeNextPage = null;
        await write();
      }
      return plain(cmd, args);
    },
    'custom',
    'main',
  );
  other = await real.freshStore();
  await other.initDatabase(folder);
});

/** Seven leafs; two without a stored extract (written by an older version). */
async function fill(): Promise<void> {
  await store.clearAllData();
  await store.createClient({ id: 'client-1', name: 'Acme', leafs: [] });
  // A thread on a leaf with a stored extract and on one without.
  for (let i = 0; i < 7; i++) await store.createItem('client-1', leaf(`item-${i}`, `Words of Leaf ${i}`, i === 3 || i === 5 ? THREAD.map((c) => ({ ...c, id: `${c.id}-${i}` })) : []));
  const db = await store.getDatabase();
  await db.execute("DELETE FROM note_texts WHERE item_id IN ('item-2', 'item-5')");
}

async function pagedRead(pageRows: number): Promise<{ texts: Map<string, NoteText>; pages: number }> {
  const texts = new Map<string, NoteText>();
  let pages = 0;
  await store.readNoteTexts(
    (page) => {
      pages++;
      page.forEach((text, id) => texts.set(id, text));
    },
    undefined,
    pageRows,
  );
  return { texts, pages };
}

const sorted = (texts: Map<string, NoteText>) => [...texts].sort(([a], [b]) => (a < b ? -1 : 1));

describe('readNoteTexts', () => {
  it.each([1, 2, 3, 500])('gives every extract once, in pages of %i', async (pageRows) => {
    await fill();
    const { texts, pages } = await pagedRead(pageRows);
    expect(sorted(texts).map(([id, t]) => [id, t.text, t.comments])).toEqual(
      Array.from({ length: 7 }, (_, i) => [`item-${i}`, `Words of Leaf ${i}`, i === 3 || i === 5 ? THREAD_TEXTS : []]),
    );
    expect(pages).toBeGreaterThanOrEqual(Math.ceil(5 / pageRows));
    // The missing ones were stored on the way: a second read finds all seven in the table.
    const db = await store.getDatabase();
    expect(await db.select('SELECT item_id FROM note_texts')).toHaveLength(7);
  });

  it('ends with the newer extract of a leaf rewritten by another window between pages', async () => {
    await fill();
    beforeNextPage = () =>
      other.updateItemWithNotes(recordOf({ ...leaf('item-0', 'Rewritten meanwhile'), updatedAt: new Date('2026-03-02T09:00:00.000Z') }));
    const { texts } = await pagedRead(2);
    expect(beforeNextPage, 'the write ran').toBeNull();
    expect(texts.get('item-0')).toEqual({ text: 'Rewritten meanwhile', updatedAt: '2026-03-02T09:00:00.000Z', comments: [] });
    expect(texts.size).toBe(7);
  });
});

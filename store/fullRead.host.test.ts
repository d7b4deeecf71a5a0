// The paged full read must return what the statement-by-statement walk
// returns (the walk takes each leaf's last comment from its whole thread),
// on databases full of the awkward cases (equal update times, equal comment
// times, tag names differing only by case or beyond ASCII, branches without
// leafs, leafs without tags or comments), and one state of the database even
// when another window writes between its pages.
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { Branch, Comment, Leaf, Tag, WholeLeaf } from './records';
import { withRealHost } from './testing/realHost';

const real = withRealHost();
type Store = Awaited<ReturnType<typeof real.freshStore>>;
let store: Store;
let bridge: typeof import('@bridge/host');
let folder: string;

beforeAll(async () => {
  store = await real.freshStore();
  bridge = await import('@bridge/host');
  vi.spyOn(console, 'log').mockImplementation(() => {});
  folder = real.newStorageFolder();
  await store.initDatabase(folder);
});

// mulberry32: small, seeded, good enough to pick cases.
function prng(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const TAG_NAMES = ['work', 'Work', 'WORK', 'b', 'B', 'ä', 'z', '😀', '\uE000', 'a b', ''];
// Few distinct moments, so equal timestamps are common.
const MOMENTS = Array.from({ length: 6 }, (_, i) => new Date(Date.UTC(2024, 4, 1 + i, 9, 30, 0, i * 7)));

async function fillRandomly(seed: number): Promise<void> {
  const random = prng(seed);
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
  await store.clearAllData();

  const tags: Tag[] = TAG_NAMES.map((name, i) => ({ id: `tag-${seed}-${i}`, name }));
  for (const tag of tags) await store.createTag(tag);

  const branchCount = 1 + Math.floor(random() * 5);
  let serial = 0;
  for (let b = 0; b < branchCount; b++) {
    // Ids out of name order, so row order is not mistaken for id order.
    const branchId = `client-${seed}-${(b * 7) % branchCount}`;
    await store.createClient({ id: branchId, name: pick(['Acme', '', 'acme', 'Ümlaut']), leafs: [] });
    const leafCount = Math.floor(random() * 9);
    for (let l = 0; l < leafCount; l++) {
      const id = `item-${seed}-${serial++}`;
      const comments: Comment[] = Array.from({ length: Math.floor(random() * 4) }, (_, c) => ({
        id: `comment-${id}-${c}`,
        text: pick(['', 'ok', 'line\nbreak', '"quoted" \\ back']),
        timestamp: pick(MOMENTS),
      }));
      const leafTags = tags.filter(() => random() < 0.3);
      const leaf: WholeLeaf = {
        id,
        title: pick(['', 'Plan', 'plan']),
        notes: random() < 0.5 ? '' : JSON.stringify({ root: { children: [{ text: 'x'.repeat(l) }] } }),
        createdAt: pick(MOMENTS),
        updatedAt: pick(MOMENTS),
        status: pick(['none', 'review', 'complete']),
        typeId: pick(['type-1', 'type-missing']),
        tags: leafTags,
        followUpDate: random() < 0.5 ? null : pick(MOMENTS),
        followUpContact: pick(['', 'Dana']),
        priority: pick(['none', 'high']),
        comments,
      };
      await store.createItem(branchId, leaf);
    }
  }
  // A row the way an older writer left it: no status, an empty follow-up text.
  const db = await store.getDatabase();
  await db.execute(
    "INSERT INTO items (id, client_id, title, created_at, updated_at, type_id, follow_up_date) SELECT 'item-raw', id, 'raw', '2024-05-03T09:30:00.014Z', '2024-05-03T09:30:00.014Z', 'type-1', '' FROM clients LIMIT 1",
  );
}

const time = (d: Date) => d.getTime();

// Leafs with equal update times come in no defined order from the walk;
// order them by id so the two reads can be compared whole. (The last
// comment is defined among equal times too: the one stored last.)
function canonical(branches: Branch[]): Branch[] {
  return branches.map((b) => ({
    ...b,
    leafs: [...b.leafs].sort((x, y) => time(y.updatedAt) - time(x.updatedAt) || (x.id < y.id ? -1 : 1)),
  }));
}

// What the order rules fix whatever the ties: branch order and each branch's
// sequence of update times.
function orderKeys(branches: Branch[]): unknown {
  return branches.map((b) => [b.id, b.leafs.map((l) => time(l.updatedAt))]);
}

// The exact order the reads must give, ties included (the walk fixes none
// of the leafs'): one sort of each whole table with ties in row order, as
// SQLite's ORDER BY with the rowid last gives it, then grouped under each
// parent. A leaf's thread is read on its own (getComments).
async function orderOfWholeTableSorts(): Promise<unknown> {
  const db = await store.getDatabase();
  const clients = await db.select<{ id: string }>('SELECT id FROM clients ORDER BY rowid');
  const items = await db.select<{ parent: string; id: string }>('SELECT client_id AS parent, id FROM items ORDER BY updated_at DESC, rowid');
  const links = await db.select<{ parent: string; id: string }>(
    'SELECT it.item_id AS parent, t.id FROM item_tags it JOIN tags t ON t.id = it.tag_id ORDER BY t.name, it.rowid',
  );
  const comments = await db.select<{ parent: string; id: string }>('SELECT item_id AS parent, id FROM comments ORDER BY timestamp, rowid');
  const under = (rows: { parent: string; id: string }[], parent: string) => rows.filter((r) => r.parent === parent).map((r) => r.id);
  return clients.map((c) => [c.id, under(items, c.id).map((leaf) => [leaf, under(links, leaf), under(comments, leaf)])]);
}

async function exactOrder(branches: Branch[]): Promise<unknown> {
  const threads = new Map<string, string[]>();
  for (const leaf of branches.flatMap((b) => b.leafs)) threads.set(leaf.id, (await store.getComments(leaf.id)).map((c) => c.id));
  return branches.map((b) => [b.id, b.leafs.map((l) => [l.id, l.tags.map((t) => t.id), threads.get(l.id)])]);
}

describe('getAllClients', () => {
  it.each([1, 2, 3, 4, 5, 6])('returns what the walk returns (seed %i)', async (seed) => {
    await fillRandomly(seed);
    const walked = await store.getAllClientsByWalk();
    const fast = await store.getAllClients();
    expect(orderKeys(fast)).toEqual(orderKeys(walked));
    expect(canonical(fast)).toEqual(canonical(walked));
    // Ties of comment times were made, and the summary of such threads was compared.
    expect(walked.flatMap((b) => b.leafs).some((l) => l.commentCount > 1)).toBe(true);
    expect(walked.flatMap((b) => b.leafs).length).toBeGreaterThan(0);
    expect(await exactOrder(fast)).toEqual(await orderOfWholeTableSorts());
    // Page boundaries anywhere (every row its own page, or a few rows) change
    // nothing, not even the order of exact ties.
    for (const pageRows of [1, 3]) expect((await store.readAllClients(pageRows)).branches).toEqual(fast);
  });
});

describe('order of equal sort keys', () => {
  // Ids run against row order, so an order by id, or by anything but row
  // order, cannot pass for it.
  const AT = '2024-05-03T09:30:00.000Z';
  const leafRows: [id: string, updatedAt: string][] = [
    ['item-old', '2024-05-01T09:30:00.000Z'],
    ['item-c', AT],
    ['item-a', AT],
    // Equal to the next as a moment, not as a text: the texts' order holds
    // (the walk's ORDER BY compares texts), and it is not row order.
    ['item-dot', '2024-05-02T09:30:00.000Z'],
    ['item-plain', '2024-05-02T09:30:00Z'],
    ['item-b', AT],
    ['item-new', '2024-05-04T09:30:00.000Z'],
  ];
  const commentRows: [id: string, timestamp: string][] = [
    ['comment-z', AT],
    ['comment-x', AT],
    ['comment-late', '2024-05-04T09:30:00.000Z'],
    ['comment-y', AT],
    ['comment-early', '2024-05-01T09:30:00.000Z'],
  ];
  const LEAF_ORDER = ['item-new', 'item-c', 'item-a', 'item-b', 'item-plain', 'item-dot', 'item-old'];
  const COMMENT_ORDER = ['comment-early', 'comment-z', 'comment-x', 'comment-y', 'comment-late'];

  it('keeps row order among ties in every read, whatever the page size', async () => {
    await store.clearAllData();
    const db = await store.getDatabase();
    await store.createClient({ id: 'client-ties', name: 'Ties', leafs: [] });
    for (const [id, at] of leafRows) {
      await db.execute('INSERT INTO items (id, client_id, title, created_at, updated_at, type_id) VALUES (?, ?, ?, ?, ?, ?)', [
        id, 'client-ties', id, at, at, 'type-1',
      ]);
    }
    for (const [id, at] of commentRows) {
      await db.execute('INSERT INTO comments (id, item_id, text, timestamp) VALUES (?, ?, ?, ?)', [id, 'item-a', id, at]);
    }
    const reads: [string, () => Promise<Branch[]>][] = [
      ['one row a page', async () => (await store.readAllClients(1)).branches],
      ['two rows a page', async () => (await store.readAllClients(2)).branches],
      ['one page', () => store.getAllClients()],
      ['the first view, whole branch', async () => (await store.getClientsWithLeafsOf([])).branches],
    ];
    // Only equal times on item-c: its last is the one stored last, not the greatest id.
    for (const id of ['comment-c2', 'comment-c3', 'comment-c1']) {
      await db.execute('INSERT INTO comments (id, item_id, text, timestamp) VALUES (?, ?, ?, ?)', [id, 'item-c', id, AT]);
    }
    for (const [name, read] of reads) {
      const [branch] = await read();
      expect(branch.leafs.map((l) => l.id), name).toEqual(LEAF_ORDER);
      const last = (id: string) => branch.leafs.find((l) => l.id === id)!.lastComment?.id;
      expect([last('item-a'), last('item-c'), last('item-b')], name).toEqual(['comment-late', 'comment-c1', undefined]);
    }
    expect((await store.getComments('item-a')).map((c) => c.id)).toEqual(COMMENT_ORDER);
    expect(await exactOrder(await store.getAllClients())).toEqual(await orderOfWholeTableSorts());
  });
});

describe('readAllClients while another window writes between its pages', () => {
  let other: Store;
  // Runs before the next request for a page after the first.
  let beforeNextPage: (() => Promise<unknown>) | null = null;

  beforeAll(async () => {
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

  // The first leaf made is in the first page of leafs, read before the write.
  const cases: [string, (first: Leaf, tags: Tag[]) => Promise<unknown>][] = [
    [
      'its tag links rewritten',
      (first, tags) => other.updateItem({ ...first, title: 'changed', tags: tags.filter((t) => !first.tags.some((x) => x.id === t.id)) }),
    ],
    ['it deleted', (first) => other.deleteItem(first.id)],
    [
      'it moved to a branch made meanwhile',
      async (first) => {
        await other.createClient({ id: 'client-made-meanwhile', name: 'New', leafs: [] });
        await (await other.getDatabase()).execute("UPDATE items SET client_id = 'client-made-meanwhile' WHERE id = ?", [first.id]);
      },
    ],
    ['a comment added to it', (first) => other.addComment(first.id, { id: 'comment-meanwhile', text: 'new', timestamp: MOMENTS[0] })],
    ['a tag renamed', (first, tags) => other.updateTagName((first.tags[0] ?? tags[0]).id, 'renamed meanwhile')],
  ];

  it.each(cases)('ends as one state of the database, with the mark of that state: %s', async (_, write) => {
    await fillRandomly(7);
    const before = await store.getAllClientsByWalk();
    const first = before.flatMap((b) => b.leafs).find((l) => l.id === 'item-7-0')!;
    const tags = await store.getAllTags();
    beforeNextPage = () => write(first, tags);
    const read = await store.readAllClients(2);
    expect(beforeNextPage, 'the write ran').toBeNull();
    const after = await store.getAllClientsByWalk();
    expect(canonical(after)).not.toEqual(canonical(before));
    expect(canonical(read.branches)).toEqual(canonical(after));
    expect(store.sameMark(read.mark, await store.currentMark())).toBe(true);
  });
});

describe('getClientsWithLeafsOf', () => {
  it.each([1, 2, 3])('gives every branch, and one branch as the full read has it (seed %i)', async (seed) => {
    await fillRandomly(seed);
    // Made last, first by id: database order is not id order.
    await store.createClient({ id: 'client-0-made-last', name: 'Late', leafs: [] });
    const full = await store.getAllClients();
    const names = full.map((b) => [b.id, b.name]);
    const expectShown = (read: { branches: Branch[]; shownId: string | null }, shown: Branch) => {
      expect(read.shownId).toBe(shown.id);
      expect(read.branches.map((b) => [b.id, b.name])).toEqual(names);
      for (const branch of read.branches) {
        if (branch.id === shown.id) expect(canonical([branch])).toEqual(canonical([shown]));
        else expect(branch.leafs).toEqual([]);
      }
    };
    // Which branch: the first preferred one that exists, else the first in database order.
    const last = full[full.length - 1];
    const cases: [string, string[], Branch][] = [
      ['nothing preferred', [], full[0]],
      ['only ids that are gone', ['client-gone', 'client-gone-too'], full[0]],
      ['a gone id before one that exists', ['client-gone', last.id, full[0].id], last],
    ];
    for (const [, prefer, shown] of cases) expectShown(await store.getClientsWithLeafsOf(prefer), shown);
    for (const shown of full) expectShown(await store.getClientsWithLeafsOf([shown.id]), shown);
  });

  it('names no branch when there is none', async () => {
    await store.clearAllData();
    expect(await store.getClientsWithLeafsOf(['client-gone'])).toEqual({ branches: [], shownId: null, shownTotal: 0 });
  });

  // The first view reads only the first rows of a long branch: they must be
  // exactly the first rows of the whole branch in the order of the full read
  // (newest update first, ties in row order), which is the order its table
  // first shows.
  it.each([1, 2, 3])('reads the first rows of the shown branch as the full read orders them (seed %i)', async (seed) => {
    await fillRandomly(seed);
    const full = await store.getAllClients();
    for (const shown of full) {
      for (const rows of [1, 2, 3, 5, 100]) {
        const read = await store.getClientsWithLeafsOf([shown.id], rows);
        expect(read.shownId).toBe(shown.id);
        expect(read.shownTotal).toBe(shown.leafs.length);
        const branch = read.branches.find((b) => b.id === shown.id)!;
        expect(branch.leafs).toEqual(shown.leafs.slice(0, rows));
        for (const other of read.branches) if (other.id !== shown.id) expect(other.leafs).toEqual([]);
      }
    }
  });

  // Text order is time order only for the stored form of a moment; a branch
  // holding any other form is read whole, so the table can sort it.
  it.each([
    ['without milliseconds', '2024-05-03T09:30:01Z'],
    ['a day that does not exist (read as March 1)', '2024-02-30T09:30:00.000Z'],
    ['a space for the T', '2024-05-03 09:30:00.000'],
    ['no moment at all', 'yesterday'],
  ])('reads a branch whole when an update time is not in the stored form: %s', async (_, updatedAt) => {
    await store.clearAllData();
    await store.createClient({ id: 'client-odd', name: 'Odd', leafs: [] });
    const db = await store.getDatabase();
    const insert = 'INSERT INTO items (id, client_id, title, created_at, updated_at, type_id) VALUES (?, ?, ?, ?, ?, ?)';
    for (const [id, at] of [['item-a', '2024-05-04T09:30:00.000Z'], ['item-b', '2024-03-01T00:00:00.000Z'], ['item-odd', updatedAt]]) {
      await db.execute(insert, [id, 'client-odd', id, at, at, 'type-1']);
    }
    const read = await store.getClientsWithLeafsOf([], 1);
    expect(read.shownTotal).toBe(3);
    expect(read.branches[0].leafs.map((l) => l.id).sort()).toEqual(['item-a', 'item-b', 'item-odd']);
  });
});

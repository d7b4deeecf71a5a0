// A window that applies what changed since its last read must end up with
// what a full read gives, whatever another window wrote meanwhile: random
// edit sequences from a second window, checked against the full read and
// the walk after every round.
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { Branch, Comment, WholeLeaf, Tag } from './records';
import { withRealHost } from './testing/realHost';

const real = withRealHost();
type Store = Awaited<ReturnType<typeof real.freshStore>>;
let main: Store;
let other: Store;

beforeAll(async () => {
  const folder = real.newStorageFolder();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  // Two windows: each its own store modules and connection, one database.
  other = await real.freshStore();
  await other.initDatabase(folder);
  main = await real.freshStore();
  await main.initDatabase(folder);
});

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

// Few distinct moments, so equal update times are common.
const MOMENTS = Array.from({ length: 5 }, (_, i) => new Date(Date.UTC(2025, 0, 1 + i, 8, 0, 0, i)));
const time = (d: Date) => d.getTime();

function canonical(branches: Branch[]): Branch[] {
  return branches.map((b) => ({
    ...b,
    leafs: [...b.leafs].sort((x, y) => time(y.updatedAt) - time(x.updatedAt) || (x.id < y.id ? -1 : 1)),
  }));
}

/** One random write of the other window; every kind of write the store has. */
async function randomEdit(random: () => number, serial: () => number): Promise<string> {
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
  const branches = await other.getAllClients();
  const leafs = branches.flatMap((b) => b.leafs);
  const tags = await other.getAllTags();
  const db = await other.getDatabase();
  const n = serial();
  const newLeaf = (): WholeLeaf => ({
    id: `item-${n}`,
    title: pick(['Plan', 'plan', '']),
    notes: pick(['', `{"root":{"children":[{"type":"text","text":"body ${n}"}]}}`]),
    createdAt: pick(MOMENTS),
    updatedAt: pick(MOMENTS),
    status: pick(['none', 'review']),
    typeId: pick(['type-1', 'type-2']),
    tags: tags.filter(() => random() < 0.3),
    followUpDate: random() < 0.5 ? null : pick(MOMENTS),
    followUpContact: '',
    priority: 'none',
    comments: random() < 0.5 ? [] : [{ id: `comment-${n}`, text: 'c', timestamp: pick(MOMENTS) }],
  });
  const kinds: [string, boolean, () => Promise<unknown>][] = [
    ['branch created', true, () => other.createClient({ id: `client-${n}`, name: pick(['A', 'b']), leafs: [] })],
    ['branch renamed', branches.length > 0, () => other.updateClientName(pick(branches).id, `renamed ${n}`)],
    ['branch deleted', branches.length > 1, () => other.deleteClient(pick(branches).id)],
    ['leaf created', branches.length > 0, () => other.createItem(pick(branches).id, newLeaf())],
    ['leaf created', branches.length > 0, () => other.createItem(pick(branches).id, newLeaf())],
    [
      'leaf updated',
      leafs.length > 0,
      () => other.updateItem({ ...pick(leafs), title: `t${n}`, updatedAt: pick(MOMENTS), tags: tags.filter(() => random() < 0.3) }),
    ],
    [
      'notes written',
      leafs.length > 0,
      async () => {
        const full = (await other.getItem(pick(leafs).id))!;
        await other.updateItemWithNotes({ ...full, notes: `{"n":${n}}`, updatedAt: pick(MOMENTS) });
      },
    ],
    ['leaf deleted', leafs.length > 0, () => other.deleteItem(pick(leafs).id)],
    [
      'comment added',
      leafs.length > 0,
      () => other.addComment(pick(leafs).id, { id: `comment-${n}`, text: 'later', timestamp: pick(MOMENTS) } as Comment),
    ],
    [
      // Any comment of the thread, not only the last the records show.
      'comment edited or deleted',
      leafs.some((l) => l.commentCount > 0),
      async () => {
        const comment = pick(await other.getComments(pick(leafs.filter((l) => l.commentCount > 0)).id));
        if (random() < 0.5) await other.updateComment({ ...comment, text: `edited ${n}` });
        else await other.deleteComment(comment.id);
      },
    ],
    ['tag created', true, () => other.createTag({ id: `tag-${n}`, name: `Tag ${n}` } as Tag)],
    ['tag renamed', tags.length > 0, () => other.updateTagName(pick(tags).id, `renamed tag ${n}`)],
    ['tag deleted', tags.length > 0, () => other.deleteTag(pick(tags).id)],
    ['tag linked', tags.length > 0 && leafs.length > 0, () => other.addTagToItem(pick(leafs).id, pick(tags).id)],
    ['type reassigned', true, () => other.reassignItemType('type-1', 'type-2')],
    ['raw statement', leafs.length > 0, () => db.execute('UPDATE items SET priority = ? WHERE id = ?', ['high', pick(leafs).id])],
  ];
  const possible = kinds.filter(([, ok]) => ok);
  const [name, , run] = pick(possible);
  await run();
  return name;
}

describe('reading only what changed', () => {
  it.each([1, 2, 3, 4])('equals a full read after random writes of another window (seed %i)', async (seed) => {
    const random = prng(seed);
    let serial = seed * 10_000;
    await other.clearAllData();
    await other.createClient({ id: `client-${seed}`, name: 'Start', leafs: [] });

    let mark = await main.currentMark();
    let held = await main.getAllClients();
    const done: string[] = [];
    for (let round = 0; round < 12; round++) {
      const edits = 1 + Math.floor(random() * 4);
      for (let i = 0; i < edits; i++) done.push(await randomEdit(random, () => ++serial));
      const changes = await main.readChangesSince(mark);
      expect(changes, 'same database').not.toBeNull();
      held = main.applyChanges(held, changes!);
      mark = changes!.mark;
      const full = await main.getAllClients();
      expect(canonical(held), done.join(', ')).toEqual(canonical(full));
      expect(canonical(held)).toEqual(canonical(await main.getAllClientsByWalk()));
    }
    // Nothing written since: the counter says so in one statement.
    expect(main.sameMark(mark, await main.currentMark())).toBe(true);
    expect((await main.readChangesSince(mark))!.leafs.size).toBe(0);
  });

  it('refuses marks of another database, and counts every kind of write', async () => {
    expect(await main.readChangesSince({ connection: 'sqlite:/elsewhere.db', seq: 0 })).toBeNull();
    const before = await main.currentMark();
    await other.createTemplate({ id: `tpl-${Date.now()}`, name: 'T', content: '' });
    // Templates are not part of what a window reloads.
    expect(main.sameMark(before, await main.currentMark())).toBe(true);
    await other.createClient({ id: 'client-counted', name: 'C', leafs: [] });
    expect((await main.currentMark()).seq).toBeGreaterThan(before.seq);
  });
});

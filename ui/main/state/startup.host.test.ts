// The main window's start-up against the real host: the first state drawn
// holds every branch but only the leafs of the branch shown first (without
// their comments); when start-up ends the window holds everything, exactly as
// a full read has it.
import { describe, expect, it, vi } from 'vitest';
import type { AppConfig, Branch, LeafWithNotes } from '@store/records';
import { withRealHost } from '../../../store/testing/realHost';

const real = withRealHost();

const TYPES = [{ id: 'type-1', name: 'Task', color: '#B5EAD7' }];

function leaf(id: string, at: number, comments: number): LeafWithNotes {
  const time = new Date(Date.UTC(2026, 2, 1, 9, at));
  return {
    id,
    title: id,
    notes: '',
    createdAt: time,
    updatedAt: time,
    status: 'none',
    typeId: 'type-1',
    tags: [{ id: 'tag-1', name: 'work' }],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    comments: Array.from({ length: comments }, (_, i) => ({ id: `comment-${id}-${i}`, text: `note ${i}`, timestamp: time })),
  };
}

async function start(order: Pick<AppConfig, 'branch_order' | 'last_branch_id'>) {
  const store = await real.freshStore();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  const folder = real.newStorageFolder();
  await store.saveConfig({ storage_location: folder, item_types: TYPES, dark_mode: false, version: '1.2.0', default_leaf_type: null, ...order });
  await store.initDatabase(folder);
  await store.createTag({ id: 'tag-1', name: 'work' });
  // Database order: one, two, three.
  for (const [n, name] of ['one', 'two', 'three'].entries()) {
    await store.createClient({ id: `client-${name}`, name, leafs: [] });
    for (let l = 0; l < 3; l++) await store.createItem(`client-${name}`, leaf(`item-${name}-${l}`, n * 10 + l, l));
  }
  const full = await store.getAllClients();

  const { getWorkspace, subscribeWorkspace } = await import('./workspace');
  const { runStartup } = await import('./startup');
  let firstDrawn: ReturnType<typeof getWorkspace> | null = null;
  const stop = subscribeWorkspace(() => {
    if (!firstDrawn && getWorkspace().loaded) firstDrawn = getWorkspace();
  });
  await runStartup();
  stop();
  return { full, firstDrawn: firstDrawn!, last: getWorkspace() };
}

const ids = (branches: Branch[]) => branches.map((b) => b.id);
const withoutComments = (b: Branch): Branch => ({ ...b, leafs: b.leafs.map((l) => ({ ...l, comments: [] })) });

describe('main window start-up', () => {
  it.each([
    ['the last opened branch', { branch_order: ['client-three', 'client-one'], last_branch_id: 'client-two' }, 'client-two'],
    ['the first branch of the stored order', { branch_order: ['client-three', 'client-one'], last_branch_id: null }, 'client-three'],
    ['the first branch in the database when nothing names one that exists', { branch_order: ['client-gone'], last_branch_id: 'client-gone' }, 'client-one'],
  ] as const)('draws %s first, then holds everything', async (_name, order, shownId) => {
    const { full, firstDrawn, last } = await start({ branch_order: [...order.branch_order], last_branch_id: order.last_branch_id });
    const ordered = [...order.branch_order, ...ids(full)].filter((id, i, all) => full.some((b) => b.id === id) && all.indexOf(id) === i);

    expect(firstDrawn.allRead).toBe(false);
    expect(ids(firstDrawn.branches)).toEqual(ordered);
    for (const branch of firstDrawn.branches) {
      const fresh = full.find((b) => b.id === branch.id)!;
      expect(branch).toEqual(branch.id === shownId ? withoutComments(fresh) : { ...fresh, leafs: [] });
    }

    expect(last.allRead).toBe(true);
    expect(ids(last.branches)).toEqual(ordered);
    expect(last.branches).toEqual(ordered.map((id) => full.find((b) => b.id === id)));
    if (order.last_branch_id === shownId) expect(last.selectedBranch).toEqual(full.find((b) => b.id === shownId));
  });
});

// The main window's start-up against the real host: the first state drawn
// holds every branch but only the leafs of the branch shown first; when
// start-up ends the window holds everything, exactly as a full read has it.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AppConfig, Branch, WholeLeaf } from '@store/records';
import { withRealHost } from '../../../store/testing/realHost';
import { recordOf } from '../../../store/testing/wholeLeaf';

const real = withRealHost();

const TYPES = [{ id: 'type-1', name: 'Task', color: '#B5EAD7' }];

function leaf(id: string, at: number, comments: number): WholeLeaf {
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

async function start(
  order: Pick<AppConfig, 'branch_order' | 'last_branch_id'>,
  // Leafs of the branch "two" beyond the usual three, and what to do once the first state is drawn.
  more: {
    leafs?: WholeLeaf[];
    onFirstDrawn?: (leafActions: typeof import('../leafs/leafActions')) => void;
    /** Runs on the stored workspace just before start-up. */
    beforeStart?: (store: typeof import('../../../store')) => Promise<void>;
  } = {},
) {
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
  for (const extra of more.leafs ?? []) await store.createItem('client-two', extra);
  await store.createTemplate({ id: 'tpl-1', name: 'Weekly', content: '' });
  await more.beforeStart?.(store);
  const full = await store.getAllClients();

  const { getWorkspace, subscribeWorkspace } = await import('./workspace');
  const { runStartup } = await import('./startup');
  const leafActions = await import('../leafs/leafActions');
  let firstDrawn: ReturnType<typeof getWorkspace> | null = null;
  const stop = subscribeWorkspace(() => {
    if (!firstDrawn && getWorkspace().loaded) {
      firstDrawn = getWorkspace();
      // What a user does right away runs once the first state is on screen.
      if (more.onFirstDrawn) queueMicrotask(() => more.onFirstDrawn!(leafActions));
    }
  });
  await runStartup();
  stop();
  return { full, firstDrawn: firstDrawn!, last: getWorkspace(), store };
}

afterEach(() => {
  delete (globalThis as { innerHeight?: number }).innerHeight;
});

const ids = (branches: Branch[]) => branches.map((b) => b.id);

describe('main window start-up', () => {
  it.each([
    ['the last opened branch', { branch_order: ['client-three', 'client-one'], last_branch_id: 'client-two' }, 'client-two'],
    ['the first branch of the stored order', { branch_order: ['client-three', 'client-one'], last_branch_id: null }, 'client-three'],
    ['the first branch in the database when nothing names one that exists', { branch_order: ['client-gone'], last_branch_id: 'client-gone' }, 'client-one'],
  ] as const)('draws %s first, then holds everything', async (_name, order, shownId) => {
    const { full, firstDrawn, last, store } = await start({ branch_order: [...order.branch_order], last_branch_id: order.last_branch_id });
    const ordered = [...order.branch_order, ...ids(full)].filter((id, i, all) => full.some((b) => b.id === id) && all.indexOf(id) === i);

    expect(firstDrawn.allRead).toBe(false);
    expect(ids(firstDrawn.branches)).toEqual(ordered);
    for (const branch of firstDrawn.branches) {
      const fresh = full.find((b) => b.id === branch.id)!;
      expect(branch).toEqual(branch.id === shownId ? fresh : { ...fresh, leafs: [] });
    }

    expect(last.allRead).toBe(true);
    expect(last.templates).toEqual(await store.getTemplates());
    expect(ids(last.branches)).toEqual(ordered);
    expect(last.branches).toEqual(ordered.map((id) => full.find((b) => b.id === id)));
    if (order.last_branch_id === shownId) expect(last.selectedBranch).toEqual(full.find((b) => b.id === shownId));
  });

  it('says so when the rest cannot be read, keeps the views that need it waiting, and reads it at the next focus', async () => {
    // A templates table that cannot be read: the first view does not need it, the rest does.
    const breakTemplates = async (store: typeof import('../../../store')) => {
      const db = await store.getDatabase();
      await db.execute('ALTER TABLE templates RENAME TO templates_kept');
      await db.execute('CREATE TABLE templates (unreadable TEXT)');
    };
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { full, firstDrawn, last, store } = await start({ branch_order: [], last_branch_id: 'client-two' }, { beforeStart: breakTemplates });
    expect(firstDrawn.startupProblem).toBeNull();
    expect(firstDrawn.selectedBranch?.id).toBe('client-two');
    // Settings (the templates, the exports), Dashboard and All Leafs go on waiting.
    expect(last.allRead).toBe(false);
    expect(last.restProblem).toMatch(/^Some of your notes or templates could not be read \(.+\)\./);

    const db = await store.getDatabase();
    await db.execute('DROP TABLE templates');
    await db.execute('ALTER TABLE templates_kept RENAME TO templates');
    const { reloadOnFocus } = await import('./reload');
    const { getWorkspace } = await import('./workspace');
    await reloadOnFocus();
    const now = getWorkspace();
    expect(now.allRead).toBe(true);
    expect(now.restProblem).toBeNull();
    expect(now.templates).toEqual([{ id: 'tpl-1', name: 'Weekly', content: '' }]);
    expect(now.branches).toEqual(full);
  });

  // A window 48 pixels high draws the first rows of a long branch in its first
  // frame (the row under the header, and those kept ready below it).
  describe('in a window showing only the first rows of a long branch', () => {
    const longBranch = Array.from({ length: 20 }, (_, i) => ({
      ...leaf(`item-two-long-${i}`, 5, 1),
      // Equal update times: the ties keep row order in both reads.
      title: i === 17 ? 'Plan - copy (1)' : `long ${i}`,
    }));
    const order = { branch_order: ['client-two'], last_branch_id: 'client-two' };

    it('draws those rows first, says how many there are, then holds everything', async () => {
      globalThis.innerHeight = 48;
      const { firstScreenRows } = await import('../leafs/LeafTable');
      const rows = firstScreenRows(48);
      const { full, firstDrawn, last } = await start(order, { leafs: longBranch });
      const two = full.find((b) => b.id === 'client-two')!;
      expect(rows).toBeLessThan(two.leafs.length);

      expect(firstDrawn.allRead).toBe(false);
      expect(firstDrawn.firstRead).toEqual({ branchId: 'client-two', read: rows, total: two.leafs.length });
      expect(firstDrawn.selectedBranch).toEqual({ ...two, leafs: two.leafs.slice(0, rows) });

      expect(last.allRead).toBe(true);
      expect(last.firstRead).toBeNull();
      expect(last.selectedBranch).toEqual(two);
    });

    it('numbers a duplicate after the titles of rows not read yet', async () => {
      globalThis.innerHeight = 48;
      const planned = { ...leaf('item-two-plan', 50, 0), title: 'Plan - copy' };
      let copy: Promise<unknown> | null = null;
      const { store } = await start(order, {
        leafs: [...longBranch, planned],
        onFirstDrawn: ({ handleDuplicateItem }) => (copy = handleDuplicateItem(recordOf(planned))),
      });
      await copy;
      const two = (await store.getAllClients()).find((b) => b.id === 'client-two')!;
      // "Plan - copy (1)" is among the rows the first view did not read.
      expect(two.leafs.map((l) => l.title).filter((t) => t.startsWith('Plan'))).toEqual(
        expect.arrayContaining(['Plan - copy', 'Plan - copy (1)', 'Plan - copy (2)']),
      );
    });
  });
});

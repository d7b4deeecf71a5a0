import { describe, expect, it } from 'vitest';
import type { Branch, Leaf } from '@store/records';
import { mergeKeepingOrder, orderByConfig } from '@store/branchOrder';
import { configFromState } from './configRecord';
import { DEFAULT_LEAF_TYPES, isFirstRun } from '@store/defaults';
import { SAMPLE_TAGS, sampleBranches, WELCOME_DOCUMENT } from '@store/sampleData';
import { automaticSelection, refreshSelections } from './selection';
import { initialWorkspaceState } from './workspace';

const branch = (id: string, leafs: Leaf[] = []): Branch => ({ id, name: id.toUpperCase(), leafs });
const leaf = (id: string, title = id): Leaf => ({
  id,
  title,
  createdAt: new Date(0),
  updatedAt: new Date(0),
  status: 'none',
  typeId: 'type-none',
  tags: [],
  followUpDate: null,
  followUpContact: '',
  priority: 'none',
  comments: [],
});
const ids = (list: Branch[]) => list.map((b) => b.id);

describe('branch order', () => {
  const db = [branch('a'), branch('b'), branch('c'), branch('d')];

  it.each([
    ['empty order keeps database order', [], ['a', 'b', 'c', 'd']],
    ['ordered ids first, the rest after in database order', ['c', 'a'], ['c', 'a', 'b', 'd']],
    ['ids of deleted branches are skipped', ['x', 'd', 'y', 'b'], ['d', 'b', 'a', 'c']],
    ['a repeated id places the branch once', ['b', 'b', 'a'], ['b', 'a', 'c', 'd']],
  ])('%s', (_name, order, expected) => {
    expect(ids(orderByConfig(db, order))).toEqual(expected);
  });

  it('a reload keeps the sidebar order, takes fresh versions, drops gone branches, appends new ones', () => {
    const current = [branch('c'), branch('a'), branch('b')];
    const fresh = [branch('a'), { ...branch('b'), name: 'renamed elsewhere' }, branch('new')];
    const merged = mergeKeepingOrder(current, fresh);
    expect(ids(merged)).toEqual(['a', 'b', 'new']);
    expect(merged[1].name).toBe('renamed elsewhere');
  });
});

describe('first-run test', () => {
  const legacyTypes = DEFAULT_LEAF_TYPES.slice(1); // the four types starting with "Task"
  it.each([
    ['no item types', { item_types: [] }, true],
    ['four types starting with Task, nothing customised', { item_types: legacyTypes }, true],
    ['the same with a storage location', { item_types: legacyTypes, storage_location: '/data' }, false],
    ['the same with dark mode', { item_types: legacyTypes, dark_mode: true }, false],
    ['five types', { item_types: [...DEFAULT_LEAF_TYPES] }, false],
    ['four types not starting with Task', { item_types: DEFAULT_LEAF_TYPES.slice(0, 4) }, false],
  ])('%s', (_name, config, expected) => {
    expect(isFirstRun(config)).toBe(expected);
  });
});

describe('automatic selection', () => {
  const base = { ...initialWorkspaceState(), branches: [branch('a'), branch('b')] };

  it('selects and shows the first branch when branches arrive and nothing else is shown', () => {
    const prev = { ...base, branches: [] };
    expect(automaticSelection(prev, base)).toEqual({ selectedBranch: base.branches[0], activeNavItem: 'a' });
  });

  it('selects behind All Leafs or Settings without moving the highlight', () => {
    const prev = { ...base, showDashboard: true };
    const next = { ...base, showAllLeafs: true };
    expect(automaticSelection(prev, next)).toEqual({ selectedBranch: base.branches[0] });
  });

  it.each([
    ['nothing relevant changed', base, { ...base, showAllLeafs: true }],
    ['the dashboard is shown', { ...base, branches: [] }, { ...base, showDashboard: true }],
    ['a branch is already selected', { ...base, branches: [] }, { ...base, selectedBranch: base.branches[1] }],
    ['no branch is left', base, { ...base, branches: [] }],
  ])('does nothing when %s', (_name, prev, next) => {
    expect(automaticSelection(prev, next)).toBeNull();
  });
});

describe('refreshing selections after a reload', () => {
  it('points at the fresh versions; the editor leaf is found in any branch only on focus reloads', () => {
    const fresh = [branch('a', [leaf('l1', 'new title')]), branch('b', [leaf('l2', 'edited elsewhere')])];
    const s = { selectedBranch: branch('a', [leaf('l1')]), selectedItem: leaf('l1'), editingItem: leaf('l2') };
    const onFocus = refreshSelections(s, fresh, true);
    expect(onFocus.selectedBranch).toBe(fresh[0]);
    expect(onFocus.selectedItem?.title).toBe('new title');
    expect(onFocus.editingItem?.title).toBe('edited elsewhere');
    expect(refreshSelections(s, fresh, false)).not.toHaveProperty('editingItem');
  });

  it('clears the selection of a branch deleted elsewhere', () => {
    const s = { selectedBranch: branch('gone'), selectedItem: leaf('l1'), editingItem: null };
    expect(refreshSelections(s, [branch('a')], true)).toEqual({ selectedBranch: null, selectedItem: null });
  });
});

describe('sample data and the configuration record', () => {
  it('builds the first sample leaf exactly, with follow-ups 7 and 30 days after the start', () => {
    const now = new Date('2026-01-01T10:00:00.000Z');
    const [gettingStarted, personal, work] = sampleBranches(now);
    expect([gettingStarted.name, personal.name, work.name]).toEqual(['Getting Started', 'Personal', 'Work']);
    const [welcome, support] = gettingStarted.leafs;
    expect(welcome.followUpDate?.toISOString()).toBe('2026-01-08T10:00:00.000Z');
    expect(support.followUpDate?.toISOString()).toBe('2026-01-31T10:00:00.000Z');
    expect(welcome.tags).toEqual([SAMPLE_TAGS[0]]);

    const doc = JSON.parse(WELCOME_DOCUMENT);
    expect(Object.keys(doc)).toEqual(['root']);
    const blocks = doc.root.children;
    expect(blocks).toHaveLength(14);
    expect(blocks[0]).toEqual({ type: 'heading', tag: 'h1', children: [{ type: 'text', text: 'Welcome to Vantrel!', format: 1 }] });
    expect(blocks[3].children.map((c: { text: string }) => c.text)).toEqual([
      '• ',
      'Branches',
      ' are your main organizational units (like projects or clients)',
    ]);
    expect(blocks[3].children[1].format).toBe(1);
    expect(blocks[3].children[0]).not.toHaveProperty('format');
    expect(blocks[13].children[0].text).toBe('✓ Import/Export for backup and sharing');
  });

  it('fills every field of the record from the workspace', () => {
    const s = {
      ...initialWorkspaceState(),
      branches: [branch('b2'), branch('b1')],
      leafTypes: [...DEFAULT_LEAF_TYPES],
      darkMode: true,
      storageLocation: '/data',
      defaultLeafType: 'type-2',
      lastBranchId: 'b1',
    };
    expect(configFromState(s)).toEqual({
      storage_location: '/data',
      item_types: [...DEFAULT_LEAF_TYPES],
      dark_mode: true,
      version: '1.2.0',
      branch_order: ['b2', 'b1'],
      default_leaf_type: 'type-2',
      last_branch_id: 'b1',
    });
  });
});

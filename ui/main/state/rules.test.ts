import { describe, expect, it } from 'vitest';
import type { Branch, Leaf } from '@store/records';
import { configFromState } from './configRecord';
import { DEFAULT_LEAF_TYPES } from '@store/defaults';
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
  commentCount: 0, lastComment: null,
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

describe('the configuration record', () => {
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

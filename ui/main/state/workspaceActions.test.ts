// Workspace-only operations (no database write): the transitions of the
// navigation and the in-memory type reassignment of a saved leaf type list.
import { beforeEach, describe, expect, it } from 'vitest';
import type { Branch, Leaf } from '@store/records';
import { handleSaveLeafTypes } from './preferences';
import { handleSelectBranch, openAllLeafs, openDashboard, openSettings } from './navigation';
import { installAutomaticSelection } from './autoSelect';
import { getWorkspace, resetWorkspace } from './workspace';

const leaf = (id: string, typeId: string): Leaf => ({
  id,
  title: id,
  createdAt: new Date(0),
  updatedAt: new Date(0),
  status: 'none',
  typeId,
  tags: [],
  followUpDate: null,
  followUpContact: '',
  priority: 'none',
  commentCount: 0, lastComment: null,
});
const types = [
  { id: 'type-none', name: 'None', color: '#E0E0E0' },
  { id: 'type-1', name: 'Task', color: '#B5EAD7' },
  { id: 'type-2', name: 'Bug', color: '#FFB7B2' },
];
const a: Branch = { id: 'a', name: 'A', leafs: [leaf('l1', 'type-2'), leaf('l2', 'type-1')] };
const b: Branch = { id: 'b', name: 'B', leafs: [] };

describe('workspace transitions', () => {
  beforeEach(() => resetWorkspace({ loaded: true, branches: [a, b], leafTypes: types }));

  it.each([
    ['Dashboard', openDashboard, { showDashboard: true, showAllLeafs: false, showSettings: false, activeNavItem: 'dashboard' }],
    ['All Leafs', openAllLeafs, { showDashboard: false, showAllLeafs: true, showSettings: false, activeNavItem: 'allleafs' }],
    ['Settings', openSettings, { showDashboard: false, showAllLeafs: false, showSettings: true, activeNavItem: 'settings' }],
  ])('%s clears the selection and the detail panel, keeping lastBranchId', (_name, open, flags) => {
    resetWorkspace({ ...getWorkspace(), selectedBranch: a, selectedItem: a.leafs[0], showDetails: true, lastBranchId: 'a' });
    open();
    expect(getWorkspace()).toMatchObject({ ...flags, selectedBranch: null, selectedItem: null, showDetails: false, lastBranchId: 'a' });
  });

  it('a branch click closes every special view and remembers the branch', () => {
    openSettings();
    handleSelectBranch(b);
    expect(getWorkspace()).toMatchObject({
      showSettings: false,
      selectedBranch: b,
      activeNavItem: 'b',
      lastBranchId: 'b',
    });
  });

  it('leaving the Dashboard for All Leafs selects the first branch behind it', () => {
    const stop = installAutomaticSelection();
    openDashboard();
    openAllLeafs();
    expect(getWorkspace()).toMatchObject({ selectedBranch: a, activeNavItem: 'allleafs', showAllLeafs: true });
    stop();
  });

  it('gives leafs of a removed type the first type, in memory, and refreshes the selection', () => {
    resetWorkspace({ ...getWorkspace(), selectedBranch: a, selectedItem: a.leafs[0] });
    handleSaveLeafTypes([types[1], types[0]]);
    const s = getWorkspace();
    expect(s.leafTypes.map((t) => t.id)).toEqual(['type-1', 'type-none']);
    expect(s.branches[0].leafs.map((l) => l.typeId)).toEqual(['type-1', 'type-1']);
    expect(s.selectedBranch).toBe(s.branches[0]);
    expect(s.selectedItem?.typeId).toBe('type-1');
  });
});

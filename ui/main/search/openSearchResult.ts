// A clicked result: its branch and leaf selected with the detail panel shown,
// the Dashboard and All Leafs closed (Settings stays as it is), then the
// query cleared, which closes the results.
import type { Leaf } from '@store/records';
import { getWorkspace, setWorkspace } from '../state/workspace';

export function openSearchResult(branchId: string, leaf: Leaf): void {
  const state = getWorkspace();
  const branch = state.branches.find((b) => b.id === branchId);
  if (!branch) return;
  setWorkspace({
    showDashboard: false,
    showAllLeafs: false,
    selectedBranch: branch,
    selectedItem: branch.leafs.find((l) => l.id === leaf.id) ?? leaf,
    showDetails: true,
    activeNavItem: state.showSettings ? state.activeNavItem : branch.id,
    searchQuery: '',
  });
}

// A clicked card opens its leaf in its branch with the detail panel shown.
import type { Leaf } from '@store/records';
import { getWorkspace, setWorkspace } from '../state/workspace';

export function openDashboardCard(branchId: string, leaf: Leaf): void {
  const branch = getWorkspace().branches.find((b) => b.id === branchId);
  if (!branch) return;
  setWorkspace({
    showDashboard: false,
    showAllLeafs: false,
    showSettings: false,
    selectedBranch: branch,
    selectedItem: branch.leafs.find((l) => l.id === leaf.id) ?? leaf,
    showDetails: true,
    activeNavItem: branch.id,
  });
}

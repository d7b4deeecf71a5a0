// Switching the content area between the Dashboard, All Leafs, Settings and
// the branch views.
import type { Branch } from '@store/records';
import { queueWorkspaceConfig } from './configSaver';
import { setWorkspace } from './workspace';

const CLEARED_SELECTION = { selectedBranch: null, selectedItem: null, showDetails: false } as const;

export function openDashboard(): void {
  setWorkspace({ ...CLEARED_SELECTION, showDashboard: true, showAllLeafs: false, showSettings: false, activeNavItem: 'dashboard' });
}

export function openAllLeafs(): void {
  setWorkspace({ ...CLEARED_SELECTION, showDashboard: false, showAllLeafs: true, showSettings: false, activeNavItem: 'allleafs' });
}

export function openSettings(): void {
  setWorkspace({ ...CLEARED_SELECTION, showDashboard: false, showAllLeafs: false, showSettings: true, activeNavItem: 'settings' });
}

export function handleSelectBranch(branch: Branch): void {
  setWorkspace({
    selectedBranch: branch,
    selectedItem: null,
    showDetails: false,
    showDashboard: false,
    showAllLeafs: false,
    showSettings: false,
    activeNavItem: branch.id,
    lastBranchId: branch.id,
  });
  queueWorkspaceConfig();
}

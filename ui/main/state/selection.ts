// Rules that keep the selections pointing at current records.
import type { Branch } from '@store/records';
import { findLeaf } from '@store/findLeaf';
import type { WorkspaceState } from './workspace';

type Selections = Pick<WorkspaceState, 'selectedBranch' | 'selectedItem' | 'editingItem'>;

/**
 * Re-points the selections at the versions in `branches`. The selected leaf is
 * looked up within the selected branch; the leaf in the note editor anywhere
 * (only when `includeEditing`, the focus reload).
 */
export function refreshSelections(s: Selections, branches: Branch[], includeEditing: boolean): Partial<WorkspaceState> {
  const patch: Partial<WorkspaceState> = {};
  if (s.selectedBranch) {
    const branch = branches.find((b) => b.id === s.selectedBranch!.id) ?? null;
    patch.selectedBranch = branch;
    if (s.selectedItem) {
      patch.selectedItem = branch ? (branch.leafs.find((l) => l.id === s.selectedItem!.id) ?? null) : null;
    }
  }
  if (includeEditing && s.editingItem) {
    patch.editingItem = findLeaf(branches, s.editingItem.id) ?? s.editingItem;
  }
  return patch;
}

type AutoSelectInput = Pick<
  WorkspaceState,
  'branches' | 'selectedBranch' | 'showDashboard' | 'showAllLeafs' | 'showSettings'
>;

/**
 * Automatic selection: run when the number of branches or the Dashboard flag
 * changed. With no branch selected, no Dashboard and at least one branch,
 * the first branch is selected; it is shown (and highlighted) only when no
 * other view covers it.
 */
export function automaticSelection(prev: AutoSelectInput, next: AutoSelectInput): Partial<WorkspaceState> | null {
  const triggered = prev.branches.length !== next.branches.length || prev.showDashboard !== next.showDashboard;
  if (!triggered) return null;
  if (next.selectedBranch || next.showDashboard || next.branches.length === 0) return null;
  const first = next.branches[0];
  const patch: Partial<WorkspaceState> = { selectedBranch: first };
  if (!next.showAllLeafs && !next.showSettings) patch.activeNavItem = first.id;
  return patch;
}

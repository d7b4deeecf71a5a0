// Pure state changes for leaf operations. Each returns the patch to apply
// after the database write succeeded, computed from the state at that moment
// (not the moment the operation started), and keeps selectedBranch,
// selectedItem and editingItem pointing at the current versions. Leafs go
// in without their bodies, whatever the caller wrote.
import { leafRecord, type Branch, type Leaf } from '@store/records';
import { refreshSelections } from '../state/selection';
import type { WorkspaceState } from '../state/workspace';

export { findBranchOfLeaf } from '@store/findLeaf';

type LeafPatch = Pick<WorkspaceState, 'branches' | 'selectedBranch' | 'selectedItem' | 'editingItem'>;

// The same refresh as after a reload; the leaf in the note editor is kept
// even when it is gone, so the dialog does not lose what it shows.
function refreshed(state: WorkspaceState, branches: Branch[]): LeafPatch {
  return {
    branches,
    selectedBranch: null,
    selectedItem: null,
    editingItem: state.editingItem,
    ...refreshSelections(state, branches, true),
  };
}

/** Replaces the leaf with that id in whichever branch holds it. */
export function withLeafReplaced(state: WorkspaceState, written: Leaf): LeafPatch {
  const leaf = leafRecord(written);
  const branches = state.branches.map((b) =>
    b.leafs.some((l) => l.id === leaf.id) ? { ...b, leafs: b.leafs.map((l) => (l.id === leaf.id ? leaf : l)) } : b,
  );
  return refreshed(state, branches);
}

/** Appends a leaf at the end of a branch's leafs. */
export function withLeafAppended(state: WorkspaceState, branchId: string, written: Leaf): LeafPatch {
  const leaf = leafRecord(written);
  const branches = state.branches.map((b) => (b.id === branchId ? { ...b, leafs: [...b.leafs, leaf] } : b));
  return refreshed(state, branches);
}

/** Removes a leaf from whichever branch holds it. */
export function withLeafRemoved(state: WorkspaceState, leafId: string): LeafPatch {
  const branches = state.branches.map((b) =>
    b.leafs.some((l) => l.id === leafId) ? { ...b, leafs: b.leafs.filter((l) => l.id !== leafId) } : b,
  );
  return refreshed(state, branches);
}

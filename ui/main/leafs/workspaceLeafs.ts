// Pure state changes for leaf operations. Each returns the patch to apply
// after the database write succeeded, computed from the state at that moment
// (not the moment the operation started), and keeps selectedBranch,
// selectedItem and editingItem pointing at the current versions. Leafs go
// in without their bodies, whatever the caller wrote.
import { leafRecord, type Branch, type Leaf } from '@store/records';
import type { WorkspaceState } from '../state/workspace';

type LeafPatch = Pick<WorkspaceState, 'branches' | 'selectedBranch' | 'selectedItem' | 'editingItem'>;

export function findBranchOfLeaf(branches: readonly Branch[], leafId: string): Branch | undefined {
  return branches.find((b) => b.leafs.some((l) => l.id === leafId));
}

function refreshed(state: WorkspaceState, branches: Branch[]): LeafPatch {
  const selectedBranch = state.selectedBranch
    ? (branches.find((b) => b.id === state.selectedBranch!.id) ?? null)
    : null;
  const leafById = (id: string): Leaf | null => {
    for (const b of branches) {
      const hit = b.leafs.find((l) => l.id === id);
      if (hit) return hit;
    }
    return null;
  };
  return {
    branches,
    selectedBranch,
    selectedItem: state.selectedItem ? leafById(state.selectedItem.id) : null,
    editingItem: state.editingItem ? (leafById(state.editingItem.id) ?? state.editingItem) : null,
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

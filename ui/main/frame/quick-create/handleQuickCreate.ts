// A leaf made from Quick Create: written first, then shown selected in its
// branch with the detail panel open (the note editor stays closed).
import { createItem } from '@store/repository';
import { newLeafRecord } from '../../leafs/newLeaf';
import { withLeafAppended } from '../../leafs/workspaceLeafs';
import { setWorkspace } from '../../state/workspace';

export async function handleQuickCreate(branchId: string, typeId: string, title: string): Promise<void> {
  const leaf = newLeafRecord(title, typeId);
  try {
    await createItem(branchId, { ...leaf, comments: [] });
  } catch (error) {
    console.error('Failed to create item via omni search:', error);
    return;
  }
  setWorkspace((s) => {
    const patch = withLeafAppended(s, branchId, leaf);
    const branches = patch.branches ?? s.branches;
    const branch = branches.find((b) => b.id === branchId) ?? null;
    return {
      ...patch,
      showDashboard: false,
      showAllLeafs: false,
      showSettings: false,
      selectedBranch: branch,
      selectedItem: leaf,
      showDetails: true,
      activeNavItem: branchId,
      lastBranchId: branchId,
    };
  });
}

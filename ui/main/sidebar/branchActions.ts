// Branch operations of the sidebar. Each awaits its database write and only
// then changes the workspace; a failure is logged and changes nothing.
import type { Branch } from '@store/records';
import { createClient, deleteClient, updateClientName } from '@store/repository';
import { makeId } from '@store/ids';
import { queueWorkspaceConfig } from '../state/configSaver';
import { getWorkspace, setWorkspace } from '../state/workspace';

export const NEW_BRANCH_NAME = 'New Branch';

export async function handleCreateBranch(): Promise<void> {
  const branch: Branch = { id: makeId('client-'), name: NEW_BRANCH_NAME, leafs: [] };
  try {
    await createClient(branch);
  } catch (error) {
    console.error('Failed to create client:', error);
    return;
  }
  setWorkspace((s) => ({
    branches: [...s.branches, branch],
    selectedBranch: branch,
    selectedItem: null,
    showDetails: false,
    showDashboard: false,
    showAllLeafs: false,
    activeNavItem: s.showSettings ? 'settings' : branch.id,
    editingBranchId: branch.id,
    editingBranchName: NEW_BRANCH_NAME,
    lastBranchId: branch.id,
  }));
  queueWorkspaceConfig();
}

export function startEditingBranch(branch: Branch): void {
  setWorkspace({ editingBranchId: branch.id, editingBranchName: branch.name });
}

export function setEditingBranchName(name: string): void {
  setWorkspace({ editingBranchName: name });
}

export async function handleRenameBranch(): Promise<void> {
  const { editingBranchId: id, editingBranchName } = getWorkspace();
  const name = editingBranchName.trim();
  if (!id || !name) {
    setWorkspace({ editingBranchId: null, editingBranchName: '' });
    return;
  }
  try {
    await updateClientName(id, name);
  } catch (error) {
    console.error('Failed to save client name:', error);
    return;
  }
  setWorkspace((s) => {
    const branches = s.branches.map((b) => (b.id === id ? { ...b, name } : b));
    return {
      branches,
      selectedBranch: s.selectedBranch?.id === id ? branches.find((b) => b.id === id)! : s.selectedBranch,
      editingBranchId: null,
      editingBranchName: '',
    };
  });
}

/** Escape in the rename field: the rename ends and nothing is written. */
export function cancelRenameBranch(): void {
  setWorkspace({ editingBranchName: '' });
  void handleRenameBranch();
}

export function toggleBranchEditMode(): void {
  const { branchEditMode } = getWorkspace();
  if (branchEditMode) setWorkspace({ branchEditMode: false, editingBranchId: null, editingBranchName: '' });
  else setWorkspace({ branchEditMode: true });
}

export async function handleDeleteBranch(id: string): Promise<void> {
  try {
    await deleteClient(id);
  } catch (error) {
    console.error('Failed to delete client:', error);
    return;
  }
  setWorkspace((s) => {
    const branches = s.branches.filter((b) => b.id !== id);
    const first = branches[0] ?? null;
    const patch: Partial<typeof s> = { branches };
    if (s.lastBranchId === id) patch.lastBranchId = first?.id ?? null;
    if (s.selectedBranch?.id === id) {
      patch.selectedBranch = first;
      patch.selectedItem = null;
      patch.showDetails = false;
      if (!s.showDashboard && !s.showAllLeafs && !s.showSettings && first) patch.activeNavItem = first.id;
    }
    if (s.editingBranchId === id) {
      patch.editingBranchId = null;
      patch.editingBranchName = '';
    }
    return patch;
  });
  queueWorkspaceConfig();
}

export function handleReorderBranches(branches: Branch[]): void {
  console.log('📋 handleReorderBranches called with:', branches.map((b) => b.name));
  setWorkspace({ branches });
  queueWorkspaceConfig();
  console.log('💾 Branch order saved:', branches.map((b) => b.id));
}

// The editor's new-note command in the dialog: a leaf in the edited leaf's
// branch, appended to it; the selection and the dialog stay as they are.
import { createItem } from '@store/repository';
import { newLeafRecord } from '../leafs/newLeaf';
import { findBranchOfLeaf, withLeafAppended } from '../leafs/workspaceLeafs';
import { getWorkspace, setWorkspace } from '../state/workspace';

export async function createLeafInBranchOf(editedLeafId: string, typeId: string, title: string): Promise<void> {
  const branch = findBranchOfLeaf(getWorkspace().branches, editedLeafId);
  if (!branch) return;
  const leaf = newLeafRecord(title, typeId);
  // A failure goes back to the editor.
  await createItem(branch.id, { ...leaf, comments: [] });
  setWorkspace((s) => withLeafAppended(s, branch.id, leaf));
}

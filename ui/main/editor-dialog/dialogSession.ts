// The note editor dialog's edit session: saves go through the main window's
// leaf update, which also updates the workspace the dialog follows.
import type { Leaf } from '@store/records';
import { EditSession } from '@editor/window/editSession';
import { handleUpdateItem } from '../leafs/leafActions';
import { getWorkspace } from '../state/workspace';

function storedVersion(id: string): Leaf | null {
  for (const branch of getWorkspace().branches) {
    const hit = branch.leafs.find((l) => l.id === id);
    if (hit) return hit;
  }
  return null;
}

export function createDialogSession(): EditSession {
  return new EditSession({
    // handleUpdateItem logs its own failure.
    failureText: null,
    write: async (leaf) => {
      if (!(await handleUpdateItem(leaf))) throw new Error('Failed to update item');
      return storedVersion(leaf.id) ?? leaf;
    },
  });
}

// The note editor dialog's edit session: saves go through the main window's
// leaf update, which also updates the workspace the dialog follows. The
// workspace holds leafs without their bodies, so the dialog reads the body
// when it opens and again when another window changed the leaf.
import type { Leaf, LeafWithNotes } from '@store/records';
import { getItem } from '@store/repository';
import { EditSession } from '@editor/window/editSession';
import { updateLeafWithNotesOrFail } from '../leafs/leafActions';

export function createDialogSession(): EditSession {
  return new EditSession({
    failureText: 'Failed to update item:',
    write: (leaf) => updateLeafWithNotesOrFail(leaf),
  });
}

/**
 * The workspace record `leaf` with its body: the session's own when the
 * session holds this very version (its own write coming back), else read
 * from the database. Null when the leaf is gone.
 */
export async function withBody(session: EditSession, leaf: Leaf): Promise<LeafWithNotes | null> {
  const held = session.getState().leaf;
  if (held && held.id === leaf.id && held.updatedAt.getTime() === leaf.updatedAt.getTime()) {
    return { ...leaf, notes: held.notes };
  }
  return getItem(leaf.id);
}

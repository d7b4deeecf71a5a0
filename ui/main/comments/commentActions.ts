// Comment operations: the comment row is written first, then the leaf goes
// through handleUpdateItem, which stamps it and refreshes the workspace.
import type { Comment, Leaf } from '@store/records';
import { addComment, deleteComment, updateComment } from '@store/repository';
import { makeId } from '@store/ids';
import { getWorkspace } from '../state/workspace';
import { findLeaf } from '@store/findLeaf';
import { handleUpdateItem } from '../leafs/leafActions';

function leafById(id: string): Leaf | null {
  return findLeaf(getWorkspace().branches, id);
}

/** The text is stored as typed; a blank one is not sent. */
export async function handleAddComment(leafId: string, text: string): Promise<void> {
  const leaf = leafById(leafId);
  if (!leaf || !text.trim()) return;
  const comment: Comment = { id: makeId('comment-'), text, timestamp: new Date() };
  try {
    await addComment(leafId, comment);
  } catch (error) {
    console.error('Failed to add comment:', error);
    return;
  }
  await handleUpdateItem({ ...leaf, comments: [...leaf.comments, comment] });
}

export async function handleEditComment(leafId: string, commentId: string, text: string): Promise<void> {
  const leaf = leafById(leafId);
  const comment = leaf?.comments.find((c) => c.id === commentId);
  if (!leaf || !comment) return;
  const edited: Comment = { ...comment, text };
  try {
    await updateComment(edited);
  } catch (error) {
    console.error('Failed to edit comment:', error);
    return;
  }
  await handleUpdateItem({ ...leaf, comments: leaf.comments.map((c) => (c.id === commentId ? edited : c)) });
}

export async function handleDeleteComment(leafId: string, commentId: string): Promise<void> {
  const leaf = leafById(leafId);
  if (!leaf) return;
  try {
    await deleteComment(commentId);
  } catch (error) {
    console.error('Failed to delete comment:', error);
    return;
  }
  await handleUpdateItem({ ...leaf, comments: leaf.comments.filter((c) => c.id !== commentId) });
}

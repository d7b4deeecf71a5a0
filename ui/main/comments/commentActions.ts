// Comment operations: the comment row is written first, then the leaf goes
// through handleUpdateItem with the summary of its thread as now stored,
// which stamps it and refreshes the workspace (and so every view of the
// thread, here and, at their next reload, in other windows). The thread
// itself is never written from what a window holds, so comments this window
// has not read cannot be lost.
import { threadSummary, type Comment, type Leaf } from '@store/records';
import { addComment, deleteComment, getComments, updateComment } from '@store/repository';
import { makeId } from '@store/ids';
import { getWorkspace } from '../state/workspace';
import { findLeaf } from '@store/findLeaf';
import { handleUpdateItem } from '../leafs/leafActions';

function leafById(id: string): Leaf | null {
  return findLeaf(getWorkspace().branches, id);
}

async function writeThen(leafId: string, write: () => Promise<void>, failureText: string): Promise<void> {
  if (!leafById(leafId)) return;
  let thread: Comment[];
  try {
    await write();
    thread = await getComments(leafId);
  } catch (error) {
    console.error(failureText, error);
    return;
  }
  // The leaf as it is now: the write may have taken a while.
  const leaf = leafById(leafId);
  if (leaf) await handleUpdateItem({ ...leaf, ...threadSummary(thread) });
}

/** The text is stored as typed; a blank one is not sent. */
export async function handleAddComment(leafId: string, text: string): Promise<void> {
  if (!text.trim()) return;
  const comment: Comment = { id: makeId('comment-'), text, timestamp: new Date() };
  await writeThen(leafId, () => addComment(leafId, comment), 'Failed to add comment:');
}

/** Changes the text only; the moment it was written stays. */
export async function handleEditComment(leafId: string, commentId: string, text: string): Promise<void> {
  await writeThen(leafId, () => updateComment({ id: commentId, text }), 'Failed to edit comment:');
}

export async function handleDeleteComment(leafId: string, commentId: string): Promise<void> {
  await writeThen(leafId, () => deleteComment(commentId), 'Failed to delete comment:');
}

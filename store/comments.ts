// A leaf's thread: read whole only when something shows or writes all of it
// (the detail panel, a reference to all comments, exports). Leaf records
// carry only its summary (rows.ts).
import { getDatabase, type Statement } from './connection';
import { toIsoText } from './dates';
import type { Comment } from './records';
import { commentFromRow, type CommentRow } from './rows';

// Oldest first, and of equal times in stored order: the order whose last
// entry is the record's last comment.
const THREAD_ORDER = 'ORDER BY timestamp, rowid';

/** The whole thread of one leaf, oldest first. */
export async function getComments(itemId: string): Promise<Comment[]> {
  const db = await getDatabase();
  const rows = await db.select<CommentRow>(`SELECT id, item_id, text, timestamp FROM comments WHERE item_id = ? ${THREAD_ORDER}`, [itemId]);
  return rows.map(commentFromRow);
}

/**
 * The threads of every leaf, or of one branch's leafs, by leaf id (a leaf
 * without comments is not in the map): for writing whole leafs out.
 */
export async function getCommentThreads(clientId?: string): Promise<Map<string, Comment[]>> {
  const db = await getDatabase();
  const rows = await db.select<CommentRow>(
    `SELECT id, item_id, text, timestamp FROM comments${clientId === undefined ? '' : ' WHERE item_id IN (SELECT id FROM items WHERE client_id = ?)'} ORDER BY item_id, timestamp, rowid`,
    clientId === undefined ? [] : [clientId],
  );
  const threads = new Map<string, Comment[]>();
  for (const row of rows) {
    const thread = threads.get(row.item_id);
    if (thread) thread.push(commentFromRow(row));
    else threads.set(row.item_id, [commentFromRow(row)]);
  }
  return threads;
}

export function commentInsertStatement(itemId: string, comment: Comment): Statement {
  return {
    query: 'INSERT INTO comments (id, item_id, text, timestamp) VALUES (?, ?, ?, ?)',
    values: [comment.id, itemId, comment.text, toIsoText(comment.timestamp)],
  };
}

export async function addComment(itemId: string, comment: Comment): Promise<void> {
  const db = await getDatabase();
  const { query, values } = commentInsertStatement(itemId, comment);
  await db.execute(query, values);
}

/** Changes the text only; the moment it was written stays. */
export async function updateComment(comment: Pick<Comment, 'id' | 'text'>): Promise<void> {
  const db = await getDatabase();
  await db.execute('UPDATE comments SET text = ? WHERE id = ?', [comment.text, comment.id]);
}

export async function deleteComment(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('DELETE FROM comments WHERE id = ?', [id]);
}

import { getDatabase, type Statement } from './connection';
import { toIsoText } from './dates';
import type { Comment } from './records';
import { commentFromRow, type CommentRow } from './rows';

/** Oldest first. */
export async function getComments(itemId: string): Promise<Comment[]> {
  const db = await getDatabase();
  const rows = await db.select<CommentRow>('SELECT * FROM comments WHERE item_id = ? ORDER BY timestamp ASC', [itemId]);
  return rows.map(commentFromRow);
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
export async function updateComment(comment: Comment): Promise<void> {
  const db = await getDatabase();
  await db.execute('UPDATE comments SET text = ? WHERE id = ?', [comment.text, comment.id]);
}

export async function deleteComment(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('DELETE FROM comments WHERE id = ?', [id]);
}

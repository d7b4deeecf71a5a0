// The start-up read of every branch with its leafs (without their bodies),
// tags and comments, in four statements whatever the size of the database:
// each bridge call costs about as much as reading a few hundred rows, so the
// per-leaf walk (getAllClientsByWalk) would take seconds on a large database.
//
// The result equals the walk's: branches in row order, each branch's leafs by
// updated_at descending, tags by name, comments by timestamp. The rows are
// sorted here rather than by ORDER BY: SQLite's sorter copies every row,
// which costs more than the read itself. compareText keeps
// SQLite's byte-wise order, and the sorts are stable, so exact ties keep row
// order (the walk leaves ties in no defined order).
import { getDatabase } from './connection';
import type { Branch, Comment, Leaf, Tag } from './records';
import { compareText } from './textOrder';
import { LEAF_COLUMNS, commentFromRow, leafFromRow, type ClientRow, type CommentRow, type ItemRow } from './rows';

interface LinkedTagRow {
  item_id: string;
  id: string;
  name: string;
}

function pushTo<T>(groups: Map<string, T[]>, key: string, value: T): void {
  const list = groups.get(key);
  if (list) list.push(value);
  else groups.set(key, [value]);
}

export async function getAllClients(): Promise<Branch[]> {
  const db = await getDatabase();
  // Issued together: while the page parses one answer the host already
  // writes the next.
  const [clientRows, itemRows, tagRows, commentRows] = await Promise.all([
    db.select<ClientRow>('SELECT id, name FROM clients'),
    db.select<ItemRow>(`SELECT ${LEAF_COLUMNS} FROM items`),
    db.select<LinkedTagRow>('SELECT it.item_id, t.id, t.name FROM item_tags it INNER JOIN tags t ON t.id = it.tag_id'),
    db.select<CommentRow>('SELECT * FROM comments'),
  ]);
  itemRows.sort((a, b) => compareText(b.updated_at, a.updated_at));
  tagRows.sort((a, b) => compareText(a.name, b.name));
  commentRows.sort((a, b) => compareText(a.timestamp, b.timestamp));

  const tagsByLeaf = new Map<string, Tag[]>();
  for (const row of tagRows) pushTo(tagsByLeaf, row.item_id, { id: row.id, name: row.name });

  const commentsByLeaf = new Map<string, Comment[]>();
  for (const row of commentRows) pushTo(commentsByLeaf, row.item_id, commentFromRow(row));

  const leafsByBranch = new Map<string, Leaf[]>();
  for (const row of itemRows) {
    const leaf = leafFromRow(row, tagsByLeaf.get(row.id) ?? [], commentsByLeaf.get(row.id) ?? []);
    pushTo(leafsByBranch, row.client_id, leaf);
  }

  // Another window may write between the statements; rows whose parent was
  // not seen are dropped, as the walk would not have reached them either.
  return clientRows.map((row) => ({ id: row.id, name: row.name, leafs: leafsByBranch.get(row.id) ?? [] }));
}

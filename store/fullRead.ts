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
    db.select<ClientRow>(CLIENTS),
    db.select<ItemRow>(`SELECT ${LEAF_COLUMNS} FROM items`),
    db.select<LinkedTagRow>(LINKED_TAGS),
    db.select<CommentRow>('SELECT * FROM comments'),
  ]);
  return assemble(clientRows, itemRows, tagRows, commentRows);
}

/**
 * Every branch, but only the leafs of one (the other branches come without
 * leafs), and those without their comments: what the first view needs, read
 * in one round trip and in time that does not grow with the rest of the
 * workspace. The branch is the first of `prefer` that exists, else the first
 * in database order; `shownId` names it (null without branches). Its leafs
 * equal those of the full read but for the comments.
 */
export async function getClientsWithLeafsOf(prefer: readonly string[]): Promise<{ branches: Branch[]; shownId: string | null }> {
  const db = await getDatabase();
  const wanted = JSON.stringify(prefer);
  const [clientRows, picked, itemRows, tagRows] = await Promise.all([
    db.select<ClientRow>(CLIENTS),
    db.select<{ id: string | null }>(`SELECT ${PICK} AS id`, [wanted]),
    db.select<ItemRow>(`SELECT ${LEAF_COLUMNS} FROM items WHERE client_id = ${PICK}`, [wanted]),
    db.select<LinkedTagRow>(`${LINKED_TAGS} WHERE it.item_id IN (SELECT id FROM items WHERE client_id = ${PICK})`, [wanted]),
  ]);
  return { branches: assemble(clientRows, itemRows, tagRows, []), shownId: picked[0]?.id ?? null };
}

// The first id of a JSON list that names a branch, else the first branch in row order.
const PICK =
  '(COALESCE((SELECT c.id FROM json_each(?) j JOIN clients c ON c.id = j.value ORDER BY j.key LIMIT 1), ' +
  '(SELECT id FROM clients ORDER BY rowid LIMIT 1)))';
const CLIENTS = 'SELECT id, name FROM clients';
const LINKED_TAGS = 'SELECT it.item_id, t.id, t.name FROM item_tags it INNER JOIN tags t ON t.id = it.tag_id';

function assemble(clientRows: ClientRow[], itemRows: ItemRow[], tagRows: LinkedTagRow[], commentRows: CommentRow[]): Branch[] {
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

// Reads and writes of leafs (rows of `items`) with their tag links and comments.
import { commentInsertStatement, getComments } from './comments';
import { getDatabase } from './connection';
import { toIsoText } from './dates';
import type { Leaf } from './records';
import { followUpText, leafFromRow, type ItemRow } from './rows';
import { getItemTags, tagLinkStatement } from './tags';

async function completeLeaf(row: ItemRow): Promise<Leaf> {
  const tags = await getItemTags(row.id);
  const comments = await getComments(row.id);
  return leafFromRow(row, tags, comments);
}

/** Most recently changed first; each leaf complete before the next is read. */
export async function getItemsForClient(clientId: string): Promise<Leaf[]> {
  const db = await getDatabase();
  const rows = await db.select<ItemRow>('SELECT * FROM items WHERE client_id = ? ORDER BY updated_at DESC', [clientId]);
  const leafs: Leaf[] = [];
  for (const row of rows) leafs.push(await completeLeaf(row));
  return leafs;
}

export async function getItem(id: string): Promise<Leaf | null> {
  const db = await getDatabase();
  const rows = await db.select<ItemRow>('SELECT * FROM items WHERE id = ?', [id]);
  return rows.length > 0 ? completeLeaf(rows[0]) : null;
}

/**
 * The row, its tag links and its comments, in one batch: all or nothing. The
 * tags must exist already: a link to a missing tag fails the whole write.
 */
export async function createItem(clientId: string, leaf: Leaf): Promise<void> {
  const db = await getDatabase();
  await db.batch([
    {
      query:
        'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
      values: [
        leaf.id,
        clientId,
        leaf.title,
        leaf.notes,
        toIsoText(leaf.createdAt),
        toIsoText(leaf.updatedAt),
        leaf.status,
        leaf.typeId,
        followUpText(leaf.followUpDate),
        leaf.followUpContact,
        leaf.priority,
      ],
    },
    ...leaf.tags.map((tag) => tagLinkStatement(leaf.id, tag.id)),
    ...leaf.comments.map((comment) => commentInsertStatement(leaf.id, comment)),
  ]);
}

/**
 * Rewrites the fields and the tag links in one batch, so a leaf never stays
 * without its tags; comments, creation time and branch stay.
 */
export async function updateItem(leaf: Leaf): Promise<void> {
  const db = await getDatabase();
  await db.batch([
    {
      query:
        'UPDATE items SET title = ?, notes = ?, updated_at = ?, status = ?, type_id = ?, follow_up_date = ?, follow_up_contact = ?, priority = ? WHERE id = ?',
      values: [
        leaf.title,
        leaf.notes,
        toIsoText(leaf.updatedAt),
        leaf.status,
        leaf.typeId,
        followUpText(leaf.followUpDate),
        leaf.followUpContact,
        leaf.priority,
        leaf.id,
      ],
    },
    { query: 'DELETE FROM item_tags WHERE item_id = ?', values: [leaf.id] },
    ...leaf.tags.map((tag) => tagLinkStatement(leaf.id, tag.id)),
  ]);
}

/** Comments and tag links go with it. */
export async function deleteItem(id: string): Promise<void> {
  const db = await getDatabase();
  await db.batch([{ query: 'DELETE FROM items WHERE id = ?', values: [id] }]);
}

/** Moves every leaf of one type to another, before that type is deleted. */
export async function reassignItemType(oldTypeId: string, newTypeId: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('UPDATE items SET type_id = ? WHERE type_id = ?', [newTypeId, oldTypeId]);
  console.log('Reassigned all items from type ' + oldTypeId + ' to ' + newTypeId);
}

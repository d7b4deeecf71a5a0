import { addComment, getComments } from './comments';
import { getDatabase } from './connection';
import { toIsoText } from './dates';
import type { Leaf } from './records';
import { followUpText, leafFromRow, type ItemRow } from './rows';
import { addTagToItem, getItemTags } from './tags';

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
 * Writes the row, then its tag links, then its comments, one statement after
 * the other. The tags must exist already: a link to a missing tag fails.
 */
export async function createItem(clientId: string, leaf: Leaf): Promise<void> {
  const db = await getDatabase();
  await db.execute(
    'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
    [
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
  );
  for (const tag of leaf.tags) await addTagToItem(leaf.id, tag.id);
  for (const comment of leaf.comments) await addComment(leaf.id, comment);
}

/** Rewrites the fields and the tag links; comments, creation time and branch stay. */
export async function updateItem(leaf: Leaf): Promise<void> {
  const db = await getDatabase();
  await db.execute(
    'UPDATE items SET title = ?, notes = ?, updated_at = ?, status = ?, type_id = ?, follow_up_date = ?, follow_up_contact = ?, priority = ? WHERE id = ?',
    [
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
  );
  await db.execute('DELETE FROM item_tags WHERE item_id = ?', [leaf.id]);
  for (const tag of leaf.tags) await addTagToItem(leaf.id, tag.id);
}

/** Comments and tag links go with it. */
export async function deleteItem(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('DELETE FROM items WHERE id = ?', [id]);
}

/** Moves every leaf of one type to another, before that type is deleted. */
export async function reassignItemType(oldTypeId: string, newTypeId: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('UPDATE items SET type_id = ? WHERE type_id = ?', [newTypeId, oldTypeId]);
  console.log('Reassigned all items from type ' + oldTypeId + ' to ' + newTypeId);
}

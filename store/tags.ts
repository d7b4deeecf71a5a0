import { getDatabase, type Statement } from './connection';
import type { Tag } from './records';
import { tagFromRow, type TagRow } from './rows';

/** Ordered by name, byte-wise: upper case before lower case. */
export async function getAllTags(): Promise<Tag[]> {
  const db = await getDatabase();
  const rows = await db.select<TagRow>('SELECT id, name FROM tags ORDER BY name');
  return rows.map(tagFromRow);
}

/**
 * Does nothing when the id or the name exists already; the caller's id then
 * names no tag, so look the tag up by name afterwards when that matters.
 */
export async function createTag(tag: Tag): Promise<void> {
  const db = await getDatabase();
  const { query, values } = tagInsertStatement(tag);
  await db.execute(query, values);
}

/** createTag as a statement of a batch: skipped when the id or the name exists. */
export function tagInsertStatement(tag: Tag): Statement {
  return { query: 'INSERT OR IGNORE INTO tags (id, name) VALUES (?, ?)', values: [tag.id, tag.name] };
}

/** Fails when another tag has that name. */
export async function updateTagName(id: string, name: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('UPDATE tags SET name = ? WHERE id = ?', [name, id]);
}

/** The tag's links go with it; the leafs stay. */
export async function deleteTag(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('DELETE FROM tags WHERE id = ?', [id]);
}

export async function getItemTags(itemId: string): Promise<Tag[]> {
  const db = await getDatabase();
  const rows = await db.select<TagRow>(
    'SELECT t.id, t.name FROM tags t INNER JOIN item_tags it ON t.id = it.tag_id WHERE it.item_id = ? ORDER BY t.name',
    [itemId],
  );
  return rows.map(tagFromRow);
}

/** An existing link is left alone; a tag id with no tag row is refused. */
export function tagLinkStatement(itemId: string, tagId: string): Statement {
  return { query: 'INSERT OR IGNORE INTO item_tags (item_id, tag_id) VALUES (?, ?)', values: [itemId, tagId] };
}

export async function addTagToItem(itemId: string, tagId: string): Promise<void> {
  const db = await getDatabase();
  const { query, values } = tagLinkStatement(itemId, tagId);
  await db.execute(query, values);
}

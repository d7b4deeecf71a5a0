// Reads and writes of leafs (rows of `items`) with their tag links. The
// records of the lists carry no body and no thread; a body is read with
// getItem when something needs it, and written only from a LeafWithNotes,
// always together with its plain-text extract. Comments are written with a
// new leaf (WholeLeaf) and otherwise one by one (comments.ts); no write of a
// leaf's fields touches them.
import { commentInsertStatement, getComments } from './comments';
import { getDatabase, type Statement } from './connection';
import { toIsoText } from './dates';
import { extractPlainText } from './plainText';
import { BODY_IS, bodyText, storedText, type StoredBody } from './storedBody';
import { threadSummary, type Leaf, type LeafWithNotes, type WholeLeaf } from './records';
import {
  LEAF_COLUMNS,
  followUpText,
  leafFromRow,
  leafWithNotesFromRow,
  type ItemRow,
  type ItemRowWithNotes,
} from './rows';
import { getItemTags, tagLinkStatement } from './tags';

// The walk's leaf: its summary of the comments taken from the whole thread
// as getComments orders it, not from the row's, so the walk checks the
// full read's summary.
async function completeLeaf(row: ItemRow): Promise<Leaf> {
  const tags = await getItemTags(row.id);
  const thread = await getComments(row.id);
  return { ...leafFromRow(row, tags), ...threadSummary(thread) };
}

/** Most recently changed first; each leaf complete before the next is read. */
export async function getItemsForClient(clientId: string): Promise<Leaf[]> {
  const db = await getDatabase();
  const rows = await db.select<ItemRow>(
    `SELECT ${LEAF_COLUMNS} FROM items WHERE client_id = ? ORDER BY updated_at DESC`,
    [clientId],
  );
  const leafs: Leaf[] = [];
  for (const row of rows) leafs.push(await completeLeaf(row));
  return leafs;
}

/** The leaf with its body, or null when there is no such leaf. */
export async function getItem(id: string): Promise<LeafWithNotes | null> {
  const db = await getDatabase();
  // One round trip instead of two: a leaf that is not there has no tags either.
  const [rows, tags] = await Promise.all([
    db.select<ItemRowWithNotes>(`SELECT ${LEAF_COLUMNS}, notes FROM items WHERE id = ?`, [id]),
    getItemTags(id),
  ]);
  if (rows.length === 0) return null;
  return leafWithNotesFromRow(rows[0], tags);
}

/** Bodies read per call: as many as fit in a few MB (one body with pictures can be several MB alone). */
const BODY_CALL_BYTES = 8 * 1024 * 1024;
const BODY_CALL_IDS = 2000;

/**
 * The bodies of every leaf, or of one branch's leafs, by leaf id: for
 * writing whole leafs out (exchange files). The sizes are read first, so
 * each call carries a few MB however the bodies are spread.
 */
export async function getNoteBodies(clientId?: string): Promise<Map<string, string>> {
  const db = await getDatabase();
  const sizes = await db.select<{ id: string; size: number }>(
    `SELECT id, length(CAST(notes AS BLOB)) AS size FROM items${clientId === undefined ? '' : ' WHERE client_id = ?'}`,
    clientId === undefined ? [] : [clientId],
  );
  const calls: string[][] = [];
  let bytes = Infinity;
  for (const { id, size } of sizes) {
    const call = calls[calls.length - 1];
    if (bytes + size > BODY_CALL_BYTES || call.length >= BODY_CALL_IDS) {
      calls.push([id]);
      bytes = size;
    } else {
      call.push(id);
      bytes += size;
    }
  }
  const bodies = new Map<string, string>();
  for (const ids of calls) {
    const rows = await db.select<{ id: string; notes: StoredBody }>(
      `SELECT id, notes FROM items WHERE id IN (${ids.map(() => '?').join(', ')})`,
      ids,
    );
    for (const row of rows) bodies.set(row.id, bodyText(row.notes));
  }
  return bodies;
}

/** Replaces the extract the search matches against; runs after the notes are written. */
function noteTextStatement(id: string, notes: string): Statement {
  return {
    query: 'INSERT OR REPLACE INTO note_texts (item_id, text) VALUES (?, ?)',
    values: [id, extractPlainText(notes)],
  };
}

// A leaf's metadata columns, in the order of `metadataValues`.
const METADATA_COLUMNS = ['title', 'updated_at', 'status', 'type_id', 'follow_up_date', 'follow_up_contact', 'priority'];

function metadataValues(leaf: Omit<Leaf, 'commentCount' | 'lastComment'>): (string | null)[] {
  return [
    leaf.title,
    toIsoText(leaf.updatedAt),
    leaf.status,
    leaf.typeId,
    followUpText(leaf.followUpDate),
    leaf.followUpContact,
    leaf.priority,
  ];
}

const SET_METADATA = METADATA_COLUMNS.map((column) => `${column} = ?`).join(', ');
const INSERT_ITEM = `INSERT INTO items (id, client_id, notes, created_at, ${METADATA_COLUMNS.join(', ')}) VALUES (${Array(4 + METADATA_COLUMNS.length).fill('?').join(', ')})`;

function tagLinkStatements(leaf: Pick<Leaf, 'id' | 'tags'>): Statement[] {
  return [
    { query: 'DELETE FROM item_tags WHERE item_id = ?', values: [leaf.id] },
    ...leaf.tags.map((tag) => tagLinkStatement(leaf.id, tag.id)),
  ];
}

/**
 * The row, its tag links, its comments and its extract, as statements for
 * one batch. The tags must exist already (or be created earlier in the same
 * batch): a link to a missing tag fails the whole write.
 */
export function itemInsertStatements(clientId: string, leaf: WholeLeaf): Statement[] {
  return [
    { query: INSERT_ITEM, values: [leaf.id, clientId, leaf.notes, toIsoText(leaf.createdAt), ...metadataValues(leaf)] },
    ...leaf.tags.map((tag) => tagLinkStatement(leaf.id, tag.id)),
    ...leaf.comments.map((comment) => commentInsertStatement(leaf.id, comment)),
    noteTextStatement(leaf.id, leaf.notes),
  ];
}

/** itemInsertStatements in one batch: all or nothing. */
export async function createItem(clientId: string, leaf: WholeLeaf): Promise<void> {
  const db = await getDatabase();
  await db.batch(itemInsertStatements(clientId, leaf));
}

/**
 * Rewrites the fields and the tag links in one batch, so a leaf never stays
 * without its tags. The notes are not touched; comments, creation time and
 * branch stay.
 */
export async function updateItem(leaf: Leaf): Promise<void> {
  const db = await getDatabase();
  await db.batch([
    { query: `UPDATE items SET ${SET_METADATA} WHERE id = ?`, values: [...metadataValues(leaf), leaf.id] },
    ...tagLinkStatements(leaf),
  ]);
}

/** updateItem and the notes (with their extract), in one batch. */
export async function updateItemWithNotes(leaf: LeafWithNotes): Promise<void> {
  const db = await getDatabase();
  await db.batch([
    {
      query: `UPDATE items SET ${SET_METADATA}, notes = ? WHERE id = ?`,
      values: [...metadataValues(leaf), leaf.notes, leaf.id],
    },
    ...tagLinkStatements(leaf),
    noteTextStatement(leaf.id, leaf.notes),
  ]);
}

const REWRITE_ATTEMPTS = 3;

/**
 * Reads one leaf's notes, rewrites them and writes them back only if they are
 * still what was read (another window may write in between; then it starts
 * again from the new notes). Resolves whether the stored notes changed. The
 * updated time is left alone: the caller's own write sets it.
 */
export async function rewriteItemNotes(id: string, rewrite: (notes: string) => string): Promise<boolean> {
  const db = await getDatabase();
  for (let attempt = 0; attempt < REWRITE_ATTEMPTS; attempt++) {
    const [row] = await db.select<{ notes: StoredBody }>('SELECT notes FROM items WHERE id = ?', [id]);
    if (!row) return false;
    // Bytes that are no text are left as they are (their stand-in is no text to rewrite).
    const notes = storedText(row.notes);
    if (notes === null) return false;
    const next = rewrite(notes);
    if (next === notes) return false;
    // The extract goes in only when the compare-and-write above changed the row.
    const written = await db.batch([
      { query: `UPDATE items SET notes = ? WHERE id = ? AND ${BODY_IS}`, values: [next, id, notes] },
      {
        query: 'INSERT OR REPLACE INTO note_texts (item_id, text) SELECT ?, ? WHERE changes() > 0',
        values: [id, extractPlainText(next)],
      },
    ]);
    if (written.rowsAffected > 0) return true;
  }
  throw new Error('The notes of ' + id + ' kept changing while they were rewritten');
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

// The plain-text extracts of the leafs' notes (note_texts) and the texts of
// their comments: what the search matches against, read when it needs them,
// as the records carry neither the bodies nor the threads. An extract that is
// missing (notes written by an older version, or changed outside the store)
// is computed from its body here, a few bodies at a time, and stored for the
// next time.
import { getDatabase } from './connection';
import { extractPlainText } from './plainText';
import { BODY_IS, bodyText, type StoredBody } from './storedBody';

export interface NoteText {
  /** The leaf's updated time when the extract was read, as stored ("" if none). */
  updatedAt: string;
  text: string;
  /** The texts of the leaf's comments, in the thread's order (oldest first). */
  comments: string[];
}

/** Bodies read at once when extracts are missing: a few MB at most. */
const CHUNK = 50;

/**
 * Extracts per request when every one is read: about a MiB of answer. One
 * answer of every extract (15 MiB on a large workspace) would have the page
 * hold it, its copies and every text parsed from it at once, and WebKit's
 * engine keeps that high-water mark long after.
 */
export const TEXT_PAGE_ROWS = 500;

/** `comments`: a JSON list of the comment texts (COMMENT_TEXTS). */
type Rows = { id: string; text: string; updated_at: string; comments: string }[];

// The comment texts of the leaf `id` of the row, in the thread's order, as one
// JSON list: an aggregate takes the rows of an ordered subquery in its order.
const COMMENT_TEXTS = (id: string) =>
  `(SELECT json_group_array(text) FROM (SELECT text FROM comments WHERE item_id = ${id} ORDER BY timestamp, rowid)) AS comments`;

function byId(rows: Rows): Map<string, NoteText> {
  const texts = new Map<string, NoteText>();
  for (const row of rows) texts.set(row.id, { updatedAt: row.updated_at, text: row.text, comments: JSON.parse(row.comments) as string[] });
  return texts;
}

async function fillMissing(take: (page: Map<string, NoteText>) => void, only: readonly string[] | null): Promise<void> {
  const db = await getDatabase();
  const filter = only ? ` AND id IN (${only.map(() => '?').join(', ')})` : '';
  let after = '';
  for (;;) {
    const rows = await db.select<{ id: string; notes: StoredBody; updated_at: string; comments: string }>(
      `SELECT id, notes, updated_at, ${COMMENT_TEXTS('items.id')} FROM items WHERE id > ? AND id NOT IN (SELECT item_id FROM note_texts)${filter} ORDER BY id LIMIT ${CHUNK}`,
      [after, ...(only ?? [])],
    );
    if (rows.length === 0) return;
    const bodies = rows.map((row) => bodyText(row.notes));
    const texts = rows.map((row, i) => ({ id: row.id, updated_at: row.updated_at, text: extractPlainText(bodies[i]), comments: row.comments }));
    // Stored only where the notes are still the ones the extract came from.
    await db.batch(
      texts.map((row, i) => ({
        query: `INSERT OR REPLACE INTO note_texts (item_id, text) SELECT ?, ? WHERE EXISTS (SELECT 1 FROM items WHERE id = ? AND ${BODY_IS})`,
        values: [row.id, row.text, row.id, bodies[i]],
      })),
    );
    take(byId(texts));
    after = rows[rows.length - 1].id;
  }
}

/**
 * The extracts and comment texts of every leaf (or of the given ids), given
 * to `take` a page at a time by leaf id. A leaf written while the pages are
 * read may come twice; the later one is the newer.
 */
export async function readNoteTexts(
  take: (page: Map<string, NoteText>) => void,
  ids?: readonly string[],
  pageRows = TEXT_PAGE_ROWS,
): Promise<void> {
  const db = await getDatabase();
  const only = ids ? [...ids] : null;
  if (only && only.length === 0) return;
  const select = `SELECT n.rowid AS rid, n.item_id AS id, n.text, i.updated_at, ${COMMENT_TEXTS('n.item_id')} FROM note_texts n JOIN items i ON i.id = n.item_id`;
  if (only) {
    take(byId(await db.select(`${select} WHERE n.item_id IN (${only.map(() => '?').join(', ')})`, only)));
  } else {
    let page = await db.select<Rows[number] & { rid: number }>(`${select} ORDER BY n.rowid LIMIT ?`, [pageRows]);
    for (;;) {
      take(byId(page));
      if (page.length < pageRows) break;
      page = await db.select(`${select} WHERE n.rowid > ? ORDER BY n.rowid LIMIT ?`, [page[page.length - 1].rid, pageRows]);
    }
  }
  await fillMissing(take, only);
}

/** The extracts and comment texts of every leaf (or of the given ids), by leaf id. */
export async function getNoteTexts(ids?: readonly string[]): Promise<Map<string, NoteText>> {
  const texts = new Map<string, NoteText>();
  await readNoteTexts((page) => page.forEach((text, id) => texts.set(id, text)), ids);
  return texts;
}

// The plain-text extracts of the leafs' notes (note_texts), what the search
// matches against instead of the bodies. An extract that is missing (notes
// written by an older version, or changed outside the store) is computed from
// its body here, a few bodies at a time, and stored for the next time.
import { getDatabase } from './connection';
import { extractPlainText } from './plainText';
import { BODY_IS, bodyText, type StoredBody } from './storedBody';

export interface NoteText {
  /** The leaf's updated time when the extract was read, as stored ("" if none). */
  updatedAt: string;
  text: string;
}

/** Bodies read at once when extracts are missing: a few MB at most. */
const CHUNK = 50;

async function fillMissing(texts: Map<string, NoteText>, only: readonly string[] | null): Promise<void> {
  const db = await getDatabase();
  const filter = only ? ` AND id IN (${only.map(() => '?').join(', ')})` : '';
  let after = '';
  for (;;) {
    const rows = await db.select<{ id: string; notes: StoredBody; updated_at: string }>(
      `SELECT id, notes, updated_at FROM items WHERE id > ? AND id NOT IN (SELECT item_id FROM note_texts)${filter} ORDER BY id LIMIT ${CHUNK}`,
      [after, ...(only ?? [])],
    );
    if (rows.length === 0) return;
    const bodies = rows.map((row) => bodyText(row.notes));
    rows.forEach((row, i) => texts.set(row.id, { updatedAt: row.updated_at, text: extractPlainText(bodies[i]) }));
    // Stored only where the notes are still the ones the extract came from.
    await db.batch(
      rows.map((row, i) => ({
        query: `INSERT OR REPLACE INTO note_texts (item_id, text) SELECT ?, ? WHERE EXISTS (SELECT 1 FROM items WHERE id = ? AND ${BODY_IS})`,
        values: [row.id, texts.get(row.id)!.text, row.id, bodies[i]],
      })),
    );
    after = rows[rows.length - 1].id;
  }
}

/** The extracts of every leaf (or of the given ids), by leaf id. */
export async function getNoteTexts(ids?: readonly string[]): Promise<Map<string, NoteText>> {
  const db = await getDatabase();
  const only = ids ? [...ids] : null;
  const texts = new Map<string, NoteText>();
  if (only && only.length === 0) return texts;
  const filter = only ? ` WHERE n.item_id IN (${only.map(() => '?').join(', ')})` : '';
  const rows = await db.select<{ id: string; text: string; updated_at: string }>(
    `SELECT n.item_id AS id, n.text, i.updated_at FROM note_texts n JOIN items i ON i.id = n.item_id${filter}`,
    only ?? [],
  );
  for (const row of rows) texts.set(row.id, { updatedAt: row.updated_at, text: row.text });
  await fillMissing(texts, only);
  return texts;
}

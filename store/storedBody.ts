// A leaf's body as its column holds it. SQLite keeps whatever a writer gave
// (another tool, an import, raw SQL): text, but also bytes (the host hands a
// BLOB on as an array of byte values), a number or NULL. Every read of a body
// goes through here, so that no reader sees anything but a string and no
// read-then-write path turns a body it could not read into an empty one.

/** What a body column may hold, as the SQL service returns it. */
export type StoredBody = string | number[] | number | null;

const utf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const STAND_IN_KEY = 'unreadableStoredBytes';

/** The body as text, or null for bytes that are no UTF-8 (a rewrite leaves those alone). */
export function storedText(stored: StoredBody): string | null {
  if (typeof stored === 'string') return stored;
  if (stored === null) return '';
  if (typeof stored === 'number') return String(stored);
  try {
    return utf8.decode(Uint8Array.from(stored));
  } catch {
    return null;
  }
}

/**
 * The body as text. Bytes that are UTF-8 are their text; other bytes become
 * a JSON value that is no document and keeps every byte (in hex), so the
 * editor shows it as unreadable and stores nothing until the user edits it.
 */
export function bodyText(stored: StoredBody): string {
  const text = storedText(stored);
  if (text !== null) return text;
  const hex = Array.from(stored as number[], (b) => b.toString(16).padStart(2, '0')).join('');
  return JSON.stringify({ [STAND_IN_KEY]: hex.toUpperCase() });
}

/**
 * SQL for "the body column still holds `?`", given the text `bodyText` made
 * of it: a body stored as UTF-8 bytes compares as its text, other bytes as
 * their stand-in (json_object writes it as JSON.stringify does).
 */
export const BODY_IS =
  "? IN (CASE WHEN typeof(notes) = 'blob' THEN CAST(notes AS TEXT) ELSE notes END, " +
  `CASE WHEN typeof(notes) = 'blob' THEN json_object('${STAND_IN_KEY}', hex(notes)) END)`;

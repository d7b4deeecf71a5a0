// Operations on the whole database at once.
import { getDatabase, type Statement } from './connection';

const CLEAR_STATEMENTS = [
  'DELETE FROM item_tags',
  'DELETE FROM comments',
  'DELETE FROM items',
  'DELETE FROM clients',
  'DELETE FROM tags',
  'DELETE FROM templates',
];

/** The statements that empty every table, links first, for a batch of their own or a larger one. */
export function clearAllStatements(): Statement[] {
  return CLEAR_STATEMENTS.map((query) => ({ query }));
}

/** Empties every table, links first, in one batch (all or nothing); the schema stays. */
export async function clearAllData(): Promise<void> {
  const db = await getDatabase();
  await db.batch(clearAllStatements());
}

// Operations on the whole database at once.
import { getDatabase } from './connection';

const CLEAR_STATEMENTS = [
  'DELETE FROM item_tags',
  'DELETE FROM comments',
  'DELETE FROM items',
  'DELETE FROM clients',
  'DELETE FROM tags',
  'DELETE FROM templates',
];

/** Empties every table, links first, in one batch (all or nothing); the schema stays. */
export async function clearAllData(): Promise<void> {
  const db = await getDatabase();
  await db.batch(CLEAR_STATEMENTS.map((query) => ({ query })));
}

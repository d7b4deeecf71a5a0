import { getDatabase } from './connection';

const CLEAR_STATEMENTS = [
  'DELETE FROM item_tags',
  'DELETE FROM comments',
  'DELETE FROM items',
  'DELETE FROM clients',
  'DELETE FROM tags',
  'DELETE FROM templates',
];

/** Empties every table, links first, one statement after the other; the schema stays. */
export async function clearAllData(): Promise<void> {
  const db = await getDatabase();
  for (const statement of CLEAR_STATEMENTS) await db.execute(statement, []);
}

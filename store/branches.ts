import { getDatabase, type Statement } from './connection';
import { getItemsForClient } from './leafs';
import type { Branch } from './records';
import type { ClientRow } from './rows';

/**
 * Reads everything one statement at a time: the branches, then per branch its
 * leafs, then per leaf its tags and its comments (1 + B + 2L statements).
 * Far too slow across the bridge for a full start-up read; getAllClients
 * returns the same with four statements. Kept as the reference that
 * getAllClients is checked against.
 */
export async function getAllClientsByWalk(): Promise<Branch[]> {
  const db = await getDatabase();
  const rows = await db.select<ClientRow>('SELECT id, name FROM clients');
  const branches: Branch[] = [];
  for (const row of rows) {
    branches.push({ id: row.id, name: row.name, leafs: await getItemsForClient(row.id) });
  }
  return branches;
}

/** The branch row alone; its leafs are not written. */
export function clientInsertStatement(branch: Pick<Branch, 'id' | 'name'>): Statement {
  return { query: 'INSERT INTO clients (id, name) VALUES (?, ?)', values: [branch.id, branch.name] };
}

/** The branch's leafs are not written. */
export async function createClient(branch: Branch): Promise<void> {
  const db = await getDatabase();
  const { query, values } = clientInsertStatement(branch);
  await db.execute(query, values);
}

export async function updateClientName(id: string, name: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('UPDATE clients SET name = ? WHERE id = ?', [name, id]);
}

/** Its leafs, their comments and tag links go with it. */
export async function deleteClient(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute('DELETE FROM clients WHERE id = ?', [id]);
}

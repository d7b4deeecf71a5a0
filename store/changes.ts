// Catching up with other windows' writes without reading everything again.
// change_log (see schema.ts) names each leaf, branch and tag a write touched with
// a growing number; a window remembers the highest number it has read (its
// mark), asks for the current one in one call, and when they differ reads
// only the leafs and branches logged above its mark. Applied to what it read
// before, the result equals a full read (branches in row order, leafs by
// updated time, tags by name, the same summary of each leaf's comments).
import { getDatabase } from './connection';
import type { Branch, Leaf, Tag } from './records';
import { LEAF_COLUMNS, leafFromRow, type ItemRow } from './rows';
import { compareText } from './textOrder';

/** What a window last read: the database (its connection text) and the counter then. */
export interface ChangeMark {
  connection: string;
  seq: number;
}

/** The mark of the database as it is now; one statement. */
export async function currentMark(): Promise<ChangeMark> {
  const db = await getDatabase();
  const [row] = await db.select<{ seq: number }>('SELECT COALESCE(MAX(seq), 0) AS seq FROM change_log');
  return { connection: db.connection, seq: row.seq };
}

export function sameMark(a: ChangeMark | null, b: ChangeMark): boolean {
  return !!a && a.connection === b.connection && a.seq === b.seq;
}

export interface Changes {
  mark: ChangeMark;
  /** Changed leafs by id: the leaf and its branch id, or null when it is gone. */
  leafs: Map<string, { branchId: string; leaf: Leaf } | null>;
  /** Changed branches by id: the name, or null when it is gone; new ones in row order. */
  branches: Map<string, { name: string } | null>;
  /** A tag was made, renamed or deleted. */
  tags: boolean;
}

interface LinkedTagRow {
  item_id: string;
  id: string;
  name: string;
}

function group<T>(rows: T[], key: (row: T) => string): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  for (const row of rows) {
    const list = groups.get(key(row));
    if (list) list.push(row);
    else groups.set(key(row), [row]);
  }
  return groups;
}

/**
 * What changed since `since`, or null when `since` belongs to another
 * database (the storage folder moved, or the file was opened again): then
 * only a full read will do.
 */
export async function readChangesSince(since: ChangeMark): Promise<Changes | null> {
  const db = await getDatabase();
  if (db.connection !== since.connection) return null;
  const logged = await db.select<{ kind: string; id: string; seq: number }>(
    'SELECT kind, id, seq FROM change_log WHERE seq > ?',
    [since.seq],
  );
  // The log can only grow; a lower counter means another file took its place.
  const [{ seq: now }] = await db.select<{ seq: number }>('SELECT COALESCE(MAX(seq), 0) AS seq FROM change_log');
  if (now < since.seq) return null;
  const mark: ChangeMark = { connection: db.connection, seq: Math.max(since.seq, ...logged.map((r) => r.seq)) };
  const changes: Changes = { mark, leafs: new Map(), branches: new Map(), tags: logged.some((r) => r.kind === 'tag') };
  if (logged.length === 0) return changes;

  // Rows written after the log was read come too; they are logged above
  // the new mark as well, so reading them once more later is all it costs.
  const changedLeafs = "SELECT id FROM change_log WHERE kind = 'leaf' AND seq > ?";
  const changedBranches = "SELECT id FROM change_log WHERE kind = 'branch' AND seq > ?";
  const [itemRows, tagRows, clientRows] = await Promise.all([
    db.select<ItemRow>(`SELECT ${LEAF_COLUMNS} FROM items WHERE id IN (${changedLeafs})`, [since.seq]),
    db.select<LinkedTagRow>(
      `SELECT it.item_id, t.id, t.name FROM item_tags it INNER JOIN tags t ON t.id = it.tag_id WHERE it.item_id IN (${changedLeafs})`,
      [since.seq],
    ),
    db.select<{ id: string; name: string }>(
      `SELECT id, name FROM clients WHERE id IN (${changedBranches}) ORDER BY rowid`,
      [since.seq],
    ),
  ]);
  tagRows.sort((a, b) => compareText(a.name, b.name));
  const tagsByLeaf = group(tagRows, (r) => r.item_id);

  for (const row of logged) {
    if (row.kind === 'leaf') changes.leafs.set(row.id, null);
    else if (row.kind === 'branch') changes.branches.set(row.id, null);
  }
  for (const row of clientRows) {
    changes.branches.delete(row.id);
    changes.branches.set(row.id, { name: row.name });
  }
  for (const row of itemRows) {
    const tags: Tag[] = (tagsByLeaf.get(row.id) ?? []).map((t) => ({ id: t.id, name: t.name }));
    changes.leafs.set(row.id, { branchId: row.client_id, leaf: leafFromRow(row, tags) });
  }
  return changes;
}

// Time order is the stored texts' order for every date the store writes.
function newestFirst(a: Leaf, b: Leaf): number {
  const x = a.updatedAt.getTime();
  const y = b.updatedAt.getTime();
  if (Number.isNaN(x) || Number.isNaN(y)) return Number.isNaN(x) ? (Number.isNaN(y) ? 0 : 1) : -1;
  return y - x;
}

/**
 * `branches` (a full read, or an earlier result of this) with `changes`
 * applied: gone branches and leafs dropped, changed ones replaced, new
 * branches after the others. Unchanged branches keep their objects.
 */
export function applyChanges(branches: readonly Branch[], changes: Changes): Branch[] {
  if (changes.leafs.size === 0 && changes.branches.size === 0) return [...branches];
  const leafsOf = new Map<string, Leaf[]>();
  const touched = new Set<string>();
  for (const branch of branches) leafsOf.set(branch.id, branch.leafs as Leaf[]);
  const edit = (branchId: string): Leaf[] => {
    if (!touched.has(branchId)) {
      touched.add(branchId);
      leafsOf.set(branchId, [...(leafsOf.get(branchId) ?? [])]);
    }
    return leafsOf.get(branchId)!;
  };
  // Take every changed leaf out of wherever it was...
  for (const branch of branches) {
    if (branch.leafs.some((l) => changes.leafs.has(l.id))) {
      const kept = branch.leafs.filter((l) => !changes.leafs.has(l.id));
      touched.add(branch.id);
      leafsOf.set(branch.id, kept);
    }
  }
  // ...and put the ones that still exist where they are now.
  for (const entry of changes.leafs.values()) if (entry) edit(entry.branchId).push(entry.leaf);
  // Array sort is stable: leafs with equal times keep their order.
  for (const id of touched) leafsOf.get(id)!.sort(newestFirst);

  const out: Branch[] = [];
  const known = new Set<string>();
  for (const branch of branches) {
    known.add(branch.id);
    const change = changes.branches.get(branch.id);
    if (change === null) continue;
    const name = change ? change.name : branch.name;
    if (!change && !touched.has(branch.id)) out.push(branch);
    else out.push({ ...branch, name, leafs: leafsOf.get(branch.id)! });
  }
  for (const [id, change] of changes.branches) {
    if (change && !known.has(id)) out.push({ id, name: change.name, leafs: leafsOf.get(id) ?? [] });
  }
  return out;
}

// The full read of every branch with its leafs and their tags. A leaf comes
// without its body and without its comments: its row carries how many it has
// and the last one, which is what the lists show; the threads (most of the
// bytes of a large workspace) are read when something needs one. Each table
// comes in pages of a few thousand rows, one page of a table after another:
// whole tables in one answer leave the page tens of MiB of strings and rows to collect
// at once, and the engine keeps that memory long after (about 30 MiB more
// resident memory with 10,000 leafs). A bridge call costs about as much as
// reading a few hundred rows, so the per-leaf walk (getAllClientsByWalk)
// would still take seconds.
//
// The result equals the walk's: branches in row order, each branch's leafs by
// updated_at descending, tags by name, the same last comment. The rows are
// sorted here rather than by ORDER BY: SQLite's sorter copies every row,
// which costs more than the read itself. compareText keeps
// SQLite's byte-wise order, and the sorts are stable, so exact ties keep row
// order (the walk leaves ties in no defined order).
import { applyChanges, currentMark, readChangesSince, type ChangeMark } from './changes';
import { getDatabase, type Database } from './connection';
import type { Branch, Leaf, Tag } from './records';
import { compareText } from './textOrder';
import { ITEM_KEYS, LEAF_COLUMNS, leafFromRow, rowsFromLists, type ClientRow, type ItemRow } from './rows';

interface LinkedTagRow {
  item_id: string;
  id: string;
  name: string;
}

function pushTo<T>(groups: Map<string, T[]>, key: string, value: T): void {
  const list = groups.get(key);
  if (list) list.push(value);
  else groups.set(key, [value]);
}

/** Rows per request: about half a MiB of answer for leafs. */
export const PAGE_ROWS = 2000;

// How often a read is started again because the database it read was
// replaced under it (the storage folder moved) before giving up.
const ATTEMPTS = 3;

/** Every branch with its leafs, and the change mark the result is current for. */
export interface FullRead {
  branches: Branch[];
  mark: ChangeMark;
}

/**
 * The full read, in pages of `pageRows` rows (links four times as many). Another window may write
 * between two pages, leaving the rows half old, half new (a leaf's tag links
 * rewritten after some were read, a leaf whose branch was not seen); every
 * such write is logged above the mark taken before the first page, so what
 * changed since is read at once and applied: the result is one state of
 * the database, and `mark` is never newer than it.
 */
export async function readAllClients(pageRows = PAGE_ROWS): Promise<FullRead> {
  for (let attempt = 1; ; attempt++) {
    const before = await currentMark();
    const branches = await readInPages(await getDatabase(), pageRows);
    const changes = await readChangesSince(before);
    if (changes) return { branches: applyChanges(branches, changes), mark: changes.mark };
    if (attempt === ATTEMPTS) throw new Error('The database was replaced while it was read');
  }
}

export async function getAllClients(): Promise<Branch[]> {
  return (await readAllClients()).branches;
}

/**
 * Rows of one statement in pages by rowid: `query` selects `rowid AS rid`
 * first, has `%WHERE%` where the page's lower bound goes and ends in
 * `ORDER BY <rowid> LIMIT ?`. Rowid order is the order a plain scan gives,
 * so ties sort exactly as one unpaged statement would leave them. The pages
 * come as lists (the column names once, not in every row: a third of the
 * bytes) and are made into objects of `keys`.
 */
async function inPages<T extends object>(
  db: Database,
  query: string,
  rowid: string,
  pageRows: number,
  keys: readonly (keyof T & string)[],
): Promise<T[]> {
  const rows: T[] = [];
  const first = query.replace('%WHERE%', '');
  const next = query.replace('%WHERE%', `WHERE ${rowid} > ?`);
  let page = await db.selectLists(first, [pageRows]);
  for (;;) {
    for (const row of rowsFromLists<T>(page, keys)) rows.push(row);
    if (page.rows.length < pageRows) return rows;
    const last = page.rows[page.rows.length - 1];
    page = await db.selectLists(next, [last[page.columns.indexOf('rid')] as number, pageRows]);
  }
}

async function readInPages(db: Database, pageRows: number): Promise<Branch[]> {
  // One chain of pages per table, the two side by side: while the page
  // parses one answer the host already writes the next. A tag link is a
  // quarter of a leaf, so its pages hold four times the rows.
  const [clientRows, itemRows, linkRows] = await Promise.all([
    db.select<ClientRow>(CLIENTS),
    inPages<ItemRow>(db, `SELECT rowid AS rid, ${LEAF_COLUMNS} FROM items %WHERE% ORDER BY rowid LIMIT ?`, 'rowid', pageRows, ITEM_KEYS),
    // LEFT JOIN keeps the links as the outer loop (so each page is a range
    // of their rowids); a link to a tag that does not exist is dropped
    // below, as an inner join would.
    inPages<{ item_id: string; id: string | null; name: string | null }>(
      db,
      'SELECT it.rowid AS rid, it.item_id, t.id, t.name FROM item_tags it LEFT JOIN tags t ON t.id = it.tag_id %WHERE% ORDER BY it.rowid LIMIT ?',
      'it.rowid',
      pageRows * 4,
      ['item_id', 'id', 'name'],
    ),
  ]);
  const tagRows = linkRows.filter((row): row is LinkedTagRow => row.id !== null);
  return assemble(clientRows, itemRows, tagRows);
}

/** What the first view reads: every branch, and the leafs of the one shown first. */
export interface ShownFirst {
  branches: Branch[];
  /** The branch whose leafs were read; null without branches. */
  shownId: string | null;
  /** How many leafs that branch has: more than it holds when only its first rows were read. */
  shownTotal: number;
}

/**
 * Every branch, but only the leafs of one (the other branches come without
 * leafs): what the first view needs, read
 * in one round trip and in time that does not grow with the rest of the
 * workspace. The branch is the first of `prefer` that exists, else the first
 * in database order; `shownId` names it. With `firstRows`, only that many of
 * its leafs are read: the first ones of its order (newest update first), which
 * are the first rows its table shows before any sort or filter. Its leafs
 * equal those of the full read, or are the first `firstRows` of them.
 */
export async function getClientsWithLeafsOf(prefer: readonly string[], firstRows = -1): Promise<ShownFirst> {
  const db = await getDatabase();
  const wanted = JSON.stringify(prefer);
  const [clientRows, picked, itemRows, tagRows] = await Promise.all([
    db.select<ClientRow>(CLIENTS),
    db.select<{ id: string | null; total: number }>(`SELECT ${PICK} AS id, (SELECT count(*) FROM items WHERE client_id = ${PICK}) AS total`, [wanted]),
    db.select<ItemRow>(`SELECT ${LEAF_COLUMNS} ${SHOWN_LEAFS}`, [wanted, firstRows]),
    db.select<LinkedTagRow>(`${LINKED_TAGS} WHERE it.item_id IN (SELECT id ${SHOWN_LEAFS})`, [wanted, firstRows]),
  ]);
  return { branches: assemble(clientRows, itemRows, tagRows), shownId: picked[0]?.id ?? null, shownTotal: picked[0]?.total ?? 0 };
}

// The first id of a JSON list (?1) that names a branch, else the first branch in row order.
const PICK =
  '(COALESCE((SELECT c.id FROM json_each(?1) j JOIN clients c ON c.id = j.value ORDER BY j.key LIMIT 1), ' +
  '(SELECT id FROM clients ORDER BY rowid LIMIT 1)))';
// The picked branch's leafs in the order the reads give them (ties in row
// order), the first ?2 of them (all when negative). Text order is time order
// only for update times in the stored form, and a calendar date that does not
// exist (February 30) is read as a later day: a branch holding any other
// form is read whole, as only the full sort can place it.
const SHOWN_LEAFS =
  `FROM items WHERE client_id = ${PICK} ORDER BY updated_at DESC, rowid LIMIT (CASE WHEN EXISTS (` +
  `SELECT 1 FROM items WHERE client_id = ${PICK} AND strftime('%Y-%m-%dT%H:%M:%fZ', updated_at, '+0 days') IS NOT updated_at` +
  ') THEN -1 ELSE ?2 END)';
const CLIENTS = 'SELECT id, name FROM clients';
const LINKED_TAGS = 'SELECT it.item_id, t.id, t.name FROM item_tags it INNER JOIN tags t ON t.id = it.tag_id';

/**
 * Rows grouped by `key`, each group sorted on its own. Sorting is stable,
 * so each group comes out exactly as it would from one sort of all rows
 * followed by grouping (ties keep row order), at a fraction of the
 * comparisons: a few thousand small sorts instead of one of every row.
 */
function sortedGroups<T>(rows: readonly T[], key: (row: T) => string, compare: (a: T, b: T) => number): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  for (const row of rows) pushTo(groups, key(row), row);
  for (const group of groups.values()) if (group.length > 1) group.sort(compare);
  return groups;
}

function assemble(clientRows: ClientRow[], itemRows: ItemRow[], tagRows: LinkedTagRow[]): Branch[] {
  const tagsByLeaf = sortedGroups(tagRows, (row) => row.item_id, (a, b) => compareText(a.name, b.name));
  const rowsByBranch = sortedGroups(itemRows, (row) => row.client_id, (a, b) => compareText(b.updated_at, a.updated_at));

  const leafOf = (row: ItemRow): Leaf =>
    leafFromRow(
      row,
      tagsByLeaf.get(row.id)?.map((tag): Tag => ({ id: tag.id, name: tag.name })) ?? [],
    );

  // Another window may write between the statements; rows whose parent was
  // not seen are dropped, as the walk would not have reached them either.
  return clientRows.map((row) => ({ id: row.id, name: row.name, leafs: rowsByBranch.get(row.id)?.map(leafOf) ?? [] }));
}

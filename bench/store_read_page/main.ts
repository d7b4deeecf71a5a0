// The start-up read of the main window, timed inside a page: the same page
// runs in a native window (the web view bridge) and in a browser tab (browser
// mode), so the two transports are compared on the same code. The figures go
// to "store-read-bench.json" in the storage folder (the native run has no
// other way out) and to window.storeReadBench.
import { invoke, isNativeWindow } from '../../bridge/host';
import {
  getAllClients,
  getAllTags,
  getDatabase,
  getItemsForClient,
  getTemplates,
  initDatabase,
  type Database,
} from '../../store/index';
import { PAGE_ROWS, readAllClients } from '../../store/fullRead';
import { LEAF_COLUMNS } from '../../store/rows';

interface Figures {
  transport: string;
  rounds: number[];
  medianMs: number;
  counts: { branches: number; leafs: number; comments: number; links: number; tags: number; templates: number };
  selectMs: Record<string, number>;
  walkOneBranch: { leafs: number; calls: number; ms: number };
  phases: Phase[];
  error?: string;
}

/** One page size of the full read, taken apart (medians, ms). */
interface Phase {
  pageRows: number;
  requests: number;
  /** Answer bytes of one read (browser mode only). */
  bytes: number;
  /** The answers fetched and dropped unread (browser mode only: host and transport). */
  fetchOnlyMs: number | null;
  /** The answers parsed as the bridge does, no records (host, transport, JSON.parse). */
  parsedMs: number;
  /** The whole read with its records (readAllClients). */
  recordsMs: number;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function timed<T>(work: () => Promise<T>): Promise<[T, number]> {
  const start = performance.now();
  const value = await work();
  return [value, performance.now() - start];
}

async function measure(rounds: number, roundsOnly: boolean, walk: boolean): Promise<Figures> {
  await initDatabase(null);
  const figures: Figures = {
    transport: isNativeWindow() ? 'native bridge' : 'browser mode',
    rounds: [],
    medianMs: 0,
    counts: { branches: 0, leafs: 0, comments: 0, links: 0, tags: 0, templates: 0 },
    selectMs: {},
    walkOneBranch: { leafs: 0, calls: 0, ms: 0 },
    phases: [],
  };
  for (let r = 0; r < rounds; r++) {
    const [[branches, tags, templates], ms] = await timed(async () => {
      const branches = await getAllClients();
      const tags = await getAllTags();
      const templates = await getTemplates();
      return [branches, tags, templates] as const;
    });
    figures.rounds.push(Math.round(ms));
    const leafs = branches.flatMap((b) => b.leafs);
    figures.counts = {
      branches: branches.length,
      leafs: leafs.length,
      comments: leafs.reduce((n, l) => n + l.commentCount, 0),
      links: leafs.reduce((n, l) => n + l.tags.length, 0),
      tags: tags.length,
      templates: templates.length,
    };
  }
  figures.medianMs = median(figures.rounds);
  if (roundsOnly) return figures;

  // Where the time goes: each statement of the read on its own (host, SQLite,
  // transport and JSON parsing, without building records).
  const db = await getDatabase();
  for (const query of [
    'SELECT id, name FROM clients',
    `SELECT ${LEAF_COLUMNS} FROM items`,
    'SELECT it.item_id, t.id, t.name FROM item_tags it INNER JOIN tags t ON t.id = it.tag_id',
    'SELECT id, name FROM tags ORDER BY name',
    'SELECT id, name, content FROM templates ORDER BY name ASC',
  ]) {
    const times: number[] = [];
    for (let r = 0; r < 3; r++) times.push((await timed(() => db.select(query)))[1]);
    figures.selectMs[query] = Math.round(median(times) * 10) / 10;
  }

  // Where a round goes, by page size: the statements of the paged read
  // (two chains side by side, each page asking for the rows after the
  // last one), with their answers dropped, only parsed, and made into
  // records by the read itself.
  for (const pageRows of [PAGE_ROWS, 4 * PAGE_ROWS, 1_000_000]) {
    const fetchOnly: number[] = [];
    const parsed: number[] = [];
    const records: number[] = [];
    let requests = 0;
    const answerBytes = { total: 0 };
    for (let r = 0; r < 3; r++) {
      answerBytes.total = 0;
      if (!isNativeWindow()) fetchOnly.push((await timed(() => pagedChains(db, pageRows, fetchDropped(db.connection, answerBytes))))[1]);
      const [counted, ms] = await timed(() => pagedChains(db, pageRows, listsSelect(db)));
      parsed.push(ms);
      requests = counted;
      records.push((await timed(() => readAllClients(pageRows)))[1]);
    }
    figures.phases.push({
      pageRows,
      requests,
      bytes: answerBytes.total,
      fetchOnlyMs: fetchOnly.length ? Math.round(median(fetchOnly)) : null,
      parsedMs: Math.round(median(parsed)),
      recordsMs: Math.round(median(records)),
    });
  }

  // The statement-by-statement walk on one branch, for scale.
  const first = walk ? (await db.select<{ id: string }>('SELECT id FROM clients LIMIT 1'))[0] : undefined;
  if (first) {
    const [leafs, ms] = await timed(() => getItemsForClient(first.id));
    figures.walkOneBranch = { leafs: leafs.length, calls: 1 + 2 * leafs.length, ms: Math.round(ms) };
  }
  return figures;
}

/** A page's row count and the row id of its last row (the first column). */
type Select = (query: string, values: number[]) => Promise<{ count: number; lastRid: number }>;

const listsSelect = (db: Database): Select => async (query, values) => {
  const { rows } = await db.selectLists(query, values);
  return { count: rows.length, lastRid: rows.length ? (rows[rows.length - 1][0] as number) : 0 };
};

// The full read's statements in pages by rowid, as it sends them (rows as
// lists); counts the requests.
async function pagedChains(db: Database, pageRows: number, select: Select): Promise<number> {
  let requests = 1;
  const chain = async (query: string, rowid: string, rows: number) => {
    let page = await select(query.replace('%WHERE%', ''), [rows]);
    for (;;) {
      requests++;
      if (page.count < rows) return;
      page = await select(query.replace('%WHERE%', `WHERE ${rowid} > ?`), [page.lastRid, rows]);
    }
  };
  await Promise.all([
    db.select('SELECT id, name FROM clients'),
    chain(`SELECT rowid AS rid, ${LEAF_COLUMNS} FROM items %WHERE% ORDER BY rowid LIMIT ?`, 'rowid', pageRows),
    chain(
      'SELECT it.rowid AS rid, it.item_id, t.id, t.name FROM item_tags it LEFT JOIN tags t ON t.id = it.tag_id %WHERE% ORDER BY it.rowid LIMIT ?',
      'it.rowid',
      pageRows * 4,
    ),
  ]);
  return requests;
}

// Browser mode: each answer's bytes fetched and never made into text. The
// chain needs the row count and the last row id: rows after the first start
// with '],[' (no text of the benchmark data holds it), found with the
// bytes' own search, and only the tail is read for the last row's id.
function fetchDropped(connection: string, answerBytes: { total: number }): Select {
  const token = new URLSearchParams(location.search).get('token') ?? '';
  const start = new TextEncoder().encode('],[');
  return async (query, values) => {
    const response = await fetch('/ipc', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Vantrel-Token': token },
      body: JSON.stringify({ cmd: 'sql.select', args: { db: connection, query, values, form: 'lists' }, label: 'main' }),
    });
    const body = new Uint8Array(await response.arrayBuffer());
    answerBytes.total += body.length;
    const tail = new TextDecoder().decode(body.subarray(Math.max(0, body.length - 4096)));
    if (tail.endsWith('"rows":[]}')) return { count: 0, lastRid: 0 };
    let count = 1;
    for (let i = body.indexOf(start[0]); i >= 0; i = body.indexOf(start[0], i + 1)) {
      if (start.every((byte, k) => body[i + k] === byte)) count++;
    }
    const rids = [...tail.matchAll(/\[(\d+),/g)];
    return { count, lastRid: rids.length ? Number(rids[rids.length - 1][1]) : 0 };
  };
}

async function main(): Promise<void> {
  const params = new URLSearchParams(location.search);
  const rounds = Number(params.get('rounds') ?? 5);
  let figures: Figures | { error: string };
  try {
    figures = await measure(rounds, params.get('only') === 'rounds', params.get('walk') !== '0');
  } catch (error) {
    figures = { error: String(error) };
  }
  const text = JSON.stringify(figures, null, 2);
  document.getElementById('out')!.textContent = text;
  (window as unknown as { storeReadBench: unknown }).storeReadBench = figures;
  try {
    const storage = await invoke<string>('get_storage_path');
    await invoke('write_file', { path: storage + '/store-read-bench.json', contents: text });
  } finally {
    if (isNativeWindow()) await invoke('window.close');
  }
}

void main();

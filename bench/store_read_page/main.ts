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
} from '../../store/index';
import { LEAF_COLUMNS } from '../../store/rows';

interface Figures {
  transport: string;
  rounds: number[];
  medianMs: number;
  counts: { branches: number; leafs: number; comments: number; links: number; tags: number; templates: number };
  selectMs: Record<string, number>;
  walkOneBranch: { leafs: number; calls: number; ms: number };
  error?: string;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function timed<T>(work: () => Promise<T>): Promise<[T, number]> {
  const start = performance.now();
  const value = await work();
  return [value, performance.now() - start];
}

async function measure(rounds: number, roundsOnly: boolean): Promise<Figures> {
  await initDatabase(null);
  const figures: Figures = {
    transport: isNativeWindow() ? 'native bridge' : 'browser mode',
    rounds: [],
    medianMs: 0,
    counts: { branches: 0, leafs: 0, comments: 0, links: 0, tags: 0, templates: 0 },
    selectMs: {},
    walkOneBranch: { leafs: 0, calls: 0, ms: 0 },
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
      comments: leafs.reduce((n, l) => n + l.comments.length, 0),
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
    'SELECT * FROM comments',
    'SELECT id, name FROM tags ORDER BY name',
    'SELECT id, name, content FROM templates ORDER BY name ASC',
  ]) {
    const times: number[] = [];
    for (let r = 0; r < 3; r++) times.push((await timed(() => db.select(query)))[1]);
    figures.selectMs[query] = Math.round(median(times) * 10) / 10;
  }

  // The statement-by-statement walk on one branch, for scale.
  const first = (await db.select<{ id: string }>('SELECT id FROM clients LIMIT 1'))[0];
  if (first) {
    const [leafs, ms] = await timed(() => getItemsForClient(first.id));
    figures.walkOneBranch = { leafs: leafs.length, calls: 1 + 2 * leafs.length, ms: Math.round(ms) };
  }
  return figures;
}

async function main(): Promise<void> {
  const params = new URLSearchParams(location.search);
  const rounds = Number(params.get('rounds') ?? 5);
  let figures: Figures | { error: string };
  try {
    figures = await measure(rounds, params.get('only') === 'rounds');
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

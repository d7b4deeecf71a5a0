#!/usr/bin/env node
// Time of the search itself per keystroke (parse + rank over every leaf; the
// result records of the ranks drawn are made later, by the panel), in
// Node's V8 on the 10,000-leaf benchmark database, without the window around
// it. Goal: under 16 ms per keystroke. bench/search_keystroke.mjs measures the
// same inside the running window, with drawing.
//
// Usage: node bench/search_pure.mjs [--leafs N] [--rounds N]
//
// The search modules are bundled from ui/main/search with Vite's own build
// API into a temporary folder; the database is read with the sqlite3 tool.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { performance } from 'node:perf_hooks';
import { build } from 'vite';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const LEAFS = opt('leafs', 10000);
const ROUNDS = opt('rounds', 5);
const QUERIES = { text: 'regression server', prefix: '#design status:rev', 'prefix+text': '@a type:bug budget review' };

const work = mkdtempSync(path.join(tmpdir(), 'vantrel-search-bench-'));
try {
  const folder = path.join(work, 'Vantrels');
  const gen = spawnSync(process.execPath, [path.join(here, 'data/generate.mjs'), folder, '--leafs', String(LEAFS)], { stdio: 'inherit' });
  if (gen.status !== 0) throw new Error('benchmark data generation failed');
  const db = path.join(folder, 'vantrel.db');
  const query = (sql) => {
    const out = spawnSync('sqlite3', ['-json', db, sql], { maxBuffer: 1 << 30, encoding: 'utf8' });
    if (out.status !== 0) throw new Error(out.stderr);
    return out.stdout.trim() ? JSON.parse(out.stdout) : [];
  };

  const t0 = performance.now();
  const tags = new Map(query('SELECT id, name FROM tags').map((t) => [t.id, t]));
  const tagsOf = new Map();
  for (const l of query('SELECT item_id, tag_id FROM item_tags')) {
    if (!tagsOf.has(l.item_id)) tagsOf.set(l.item_id, []);
    tagsOf.get(l.item_id).push(tags.get(l.tag_id));
  }
  const commentsOf = new Map();
  for (const c of query('SELECT id, item_id, text, timestamp FROM comments ORDER BY timestamp')) {
    if (!commentsOf.has(c.item_id)) commentsOf.set(c.item_id, []);
    commentsOf.get(c.item_id).push({ id: c.id, text: c.text, timestamp: new Date(c.timestamp) });
  }
  const branches = query('SELECT id, name FROM clients').map((b) => ({ ...b, leafs: [] }));
  const byId = new Map(branches.map((b) => [b.id, b]));
  for (const r of query('SELECT * FROM items ORDER BY updated_at DESC')) {
    byId.get(r.client_id)?.leafs.push({
      id: r.id,
      title: r.title,
      body: r.notes,
      createdAt: new Date(r.created_at),
      updatedAt: new Date(r.updated_at),
      status: r.status,
      typeId: r.type_id,
      tags: tagsOf.get(r.id) ?? [],
      followUpDate: r.follow_up_date ? new Date(r.follow_up_date) : null,
      followUpContact: r.follow_up_contact,
      priority: r.priority,
      comments: commentsOf.get(r.id) ?? [],
    });
  }
  console.log(`read ${LEAFS} leafs in ${(performance.now() - t0).toFixed(0)} ms`);

  const outDir = path.join(work, 'bundle');
  await build({
    configFile: false,
    logLevel: 'warn',
    root,
    resolve: {
      alias: {
        '@bridge': path.join(root, 'bridge'),
        '@store': path.join(root, 'store'),
        '@common': path.join(root, 'ui/common'),
        '@editor': path.join(root, 'ui/editor'),
        '@main': path.join(root, 'ui/main'),
      },
    },
    build: {
      outDir,
      emptyOutDir: true,
      minify: process.argv.includes("--plain") ? false : true,
      lib: { entry: path.join(root, 'bench/search_entry.ts'), formats: ['es'], fileName: 'search' },
    },
  });
  const search = await import(pathToFileURL(path.join(outDir, 'search.js')).href);
  // The window holds no bodies: the search matches the stored plain-text
  // extracts, given here as the database would hold them.
  const texts = [];
  for (const b of branches) {
    for (const leaf of b.leafs) {
      texts.push([leaf.id, { updatedAt: leaf.updatedAt.toISOString(), text: search.extractPlainText(leaf.body) }]);
      delete leaf.body;
    }
  }
  search.setNoteTexts(texts);
  const leafTypes = [
    { id: 'type-none', name: 'None', color: '#E0E0E0' },
    { id: 'type-1', name: 'Task', color: '#B5EAD7' },
    { id: 'type-2', name: 'Bug', color: '#FFB7B2' },
    { id: 'type-3', name: 'Feature', color: '#C7CEEA' },
    { id: 'type-4', name: 'Documentation', color: '#FFDAC1' },
  ];

  // CPU time of this process as well as wall time: on a shared, busy machine
  // the wall time mostly measures waiting for a core.
  const cpuMs = () => {
    const u = process.cpuUsage();
    return (u.user + u.system) / 1000;
  };
  const stats = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const q = (p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
    return `median ${q(0.5).toFixed(2)} ms, p90 ${q(0.9).toFixed(2)} ms, max ${s[s.length - 1].toFixed(2)} ms (${s.length} keystrokes)`;
  };

  // Cold: the first keystroke extracts every leaf's plain text once.
  const cold = performance.now();
  const coldCpu = cpuMs();
  search.rankLeafs(branches, search.parseSearchQuery('x'), leafTypes);
  console.log(`first search, cold plain-text cache: wall ${(performance.now() - cold).toFixed(1)} ms, cpu ${(cpuMs() - coldCpu).toFixed(1)} ms`);

  for (const [kind, text] of Object.entries(QUERIES)) {
    const times = [];
    const cpu = [];
    let found = 0;
    for (let round = 0; round < ROUNDS; round++) {
      for (let i = 1; i <= text.length; i++) {
        const start = performance.now();
        const startCpu = cpuMs();
        const results = search.rankLeafs(branches, search.parseSearchQuery(text.slice(0, i)), leafTypes);
        cpu.push(cpuMs() - startCpu);
        times.push(performance.now() - start);
        found = results.length;
      }
    }
    console.log(`${kind} "${text}" (${found} results at the end)`);
    if (args.includes('--each')) console.log('  cpu per keystroke, last round: ' + cpu.slice(-text.length).map((t) => t.toFixed(1)).join(' '));
    console.log(`  wall: ${stats(times)}`);
    console.log(`  cpu:  ${stats(cpu)}`);
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}

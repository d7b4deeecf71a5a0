#!/usr/bin/env node
// Writes a large, realistic Vantrel database for benchmarks.
//
// Usage:
//   node bench/data/generate.mjs <storage-folder> [options]
//
// Creates <storage-folder>/vantrel.db with the application's own schema (read
// from store/schema.ts, so the two never drift apart) and fills it through the
// sqlite3 command-line tool in one transaction. The same seed always gives the
// same database. Point the host at it with initDatabase(<storage-folder>) or
// get_database_path {storageLocation: <storage-folder>}.
//
// Options (defaults in brackets):
//   --branches N   [50]      branches (rows of `clients`)
//   --leafs N      [10000]   leafs, spread unevenly over the branches
//   --comments N   [30000]   comments, spread unevenly over the leafs
//   --links N      [20000]   leaf-tag links (distinct pairs)
//   --tags N       [300]     tags
//   --templates N  [12]      templates
//   --seed N       [1]       pseudo-random seed
//   --force                  replace an existing vantrel.db
//   --no-extracts            leave note_texts empty, as a database written by an
//                            older version is: the first search then computes them
//
// Leaf bodies are editor documents as JSON text (root > headings, paragraphs
// with formatted text runs, bullet/number/check lists, quotes), 0.9-7 KB each,
// about 4 KB on average (40 MiB of bodies at the default size). Dates are ISO UTC texts with milliseconds over the
// two years before 2026-01-01, with some follow-up dates, equal update times
// and tag names that differ only by case, as real data has. Each body's
// plain-text extract is stored beside it (note_texts), by the store's own rule
// (store/plainText.ts, compiled here), as every body the application writes has.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

function parseArgs(argv) {
  const options = {
    branches: 50,
    leafs: 10000,
    comments: 30000,
    links: 20000,
    tags: 300,
    templates: 12,
    seed: 1,
    force: false,
    extracts: true,
    folder: null,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--force') options.force = true;
    else if (arg === '--no-extracts') options.extracts = false;
    else if (arg.startsWith('--')) {
      const key = arg.slice(2);
      const value = Number(argv[++i]);
      if (!(key in options) || key === 'folder' || key === 'extracts' || !Number.isInteger(value) || value < 0) {
        throw new Error(`bad option ${arg} ${argv[i] ?? ''}`);
      }
      options[key] = value;
    } else if (!options.folder) options.folder = arg;
    else throw new Error(`unexpected argument ${arg}`);
  }
  if (!options.folder) throw new Error('usage: node bench/data/generate.mjs <storage-folder> [--leafs N ...] [--force]');
  return options;
}

function schemaText() {
  const source = readFileSync(path.join(here, '../../store/schema.ts'), 'utf8');
  const match = /SCHEMA_STATEMENTS = `([^`]*)`/.exec(source);
  if (!match) throw new Error('schema statements not found in store/schema.ts');
  return match[1];
}

/** The store's extract rule, compiled from its one source so the two never drift apart. */
async function loadExtractPlainText() {
  const ts = (await import('typescript')).default;
  const source = readFileSync(path.join(here, '../../store/plainText.ts'), 'utf8');
  const js = ts.transpileModule(source, { compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022 } }).outputText;
  const module = await import(`data:text/javascript;base64,${Buffer.from(js).toString('base64')}`);
  return module.extractPlainText;
}

// mulberry32
function prng(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const WORDS = (
  'the client asked for a revised estimate before friday and we agreed to split the delivery into two ' +
  'phases first the database migration then the reporting screens call back about invoice numbers ' +
  'meeting notes budget review deadline follow up contract signed draft proposal feedback sprint ' +
  'backlog release candidate testing blocked waiting on approval design mockups accessibility audit ' +
  'performance regression server logs customer interview onboarding checklist quarterly goals ' +
  'müller café naïve résumé straße 東京 emoji 🚀 done ✅ risk ⚠️ "quoted" text with back\\slash'
).split(' ');

const TAG_WORDS = ['urgent', 'Urgent', 'finance', 'design', 'Design', 'legal', 'ops', 'hiring', 'q1', 'Q1',
  'research', 'bug', 'Bug', 'idea', 'waiting', 'café', 'ünicode', 'travel', 'health', 'home'];
const STATUSES = ['none', 'proposed', 'mention', 'backlog', 'planned', 'ready', 'development', 'review',
  'testing', 'assigned', 'blocked', 'on-hold', 'complete'];
const PRIORITIES = ['none', 'low', 'medium', 'high', 'priority'];
const TYPES = ['type-1', 'type-2', 'type-3', 'type-4', 'type-none', 'type-retired'];

function generator(seed) {
  const random = prng(seed);
  const int = (n) => Math.floor(random() * n);
  const pick = (list) => list[int(list.length)];
  // Skewed choice: a few big branches, many small ones.
  const skewed = (n) => Math.floor(Math.pow(random(), 2) * n);
  const sentence = (min, max) => {
    const count = min + int(max - min + 1);
    const words = Array.from({ length: count }, () => pick(WORDS));
    const text = words.join(' ');
    return text.charAt(0).toUpperCase() + text.slice(1) + '.';
  };
  const textNode = (text, format = 0) => ({
    detail: 0, format, mode: 'normal', style: '', text, type: 'text', version: 1,
  });
  const block = (type, children, extra = {}) => ({
    children, direction: 'ltr', format: '', indent: 0, type, version: 1, ...extra,
  });
  const paragraph = () => {
    const runs = [];
    const count = 1 + int(4);
    for (let i = 0; i < count; i++) runs.push(textNode(sentence(6, 30), pick([0, 0, 0, 1, 2, 8])));
    return block('paragraph', runs, { textFormat: 0, textStyle: '' });
  };
  const list = () => {
    const listType = pick(['bullet', 'number', 'check']);
    const items = Array.from({ length: 2 + int(6) }, (_, i) =>
      block('listitem', [textNode(sentence(3, 12))], {
        value: i + 1,
        ...(listType === 'check' ? { checked: random() < 0.5 } : {}),
      }),
    );
    return block('list', items, { listType, start: 1, tag: listType === 'number' ? 'ol' : 'ul' });
  };
  const document = (targetBytes) => {
    const children = [block('heading', [textNode(sentence(2, 6))], { tag: pick(['h1', 'h2', 'h3']) })];
    let size = 0;
    while (size < targetBytes) {
      const r = random();
      const node = r < 0.6 ? paragraph() : r < 0.85 ? list() : r < 0.93
        ? block('heading', [textNode(sentence(2, 6))], { tag: 'h2' })
        : block('quote', [textNode(sentence(8, 20))]);
      children.push(node);
      size += JSON.stringify(node).length;
    }
    return JSON.stringify({ root: block('root', children) });
  };
  const START = Date.UTC(2024, 0, 1);
  const SPAN = 2 * 365 * 24 * 3600 * 1000;
  const moment = () => new Date(START + int(SPAN)).toISOString();
  return { random, int, pick, skewed, sentence, document, moment };
}

function sqlText(value) {
  if (value === null) return 'NULL';
  return "'" + String(value).replace(/'/g, "''") + "'";
}

function* statements(o, extractPlainText) {
  const g = generator(o.seed);
  yield schemaText();
  yield 'BEGIN;';

  const tagIds = [];
  const tagNames = new Set();
  for (let i = 0; tagIds.length < o.tags; i++) {
    const name = i < TAG_WORDS.length ? TAG_WORDS[i] : `${g.pick(TAG_WORDS)}-${i}`;
    if (tagNames.has(name)) continue;
    tagNames.add(name);
    const id = `tag-${1700000000000 + i}`;
    tagIds.push(id);
    yield `INSERT INTO tags (id, name) VALUES (${sqlText(id)}, ${sqlText(name)});`;
  }

  const branchIds = [];
  for (let b = 0; b < o.branches; b++) {
    const id = `client-${1700000100000 + b}`;
    branchIds.push(id);
    yield `INSERT INTO clients (id, name) VALUES (${sqlText(id)}, ${sqlText(g.sentence(1, 3).slice(0, -1))});`;
  }

  const leafIds = [];
  let lastUpdated = null;
  for (let l = 0; l < o.leafs && branchIds.length > 0; l++) {
    const id = `item-${1700001000000 + l}`;
    leafIds.push(id);
    const branch = branchIds[l < branchIds.length ? l : g.skewed(branchIds.length)];
    const created = g.moment();
    // One leaf in twenty shares the previous leaf's update time exactly.
    let updated = g.random() < 0.05 && lastUpdated ? lastUpdated : g.moment();
    if (updated < created) updated = created;
    lastUpdated = updated;
    const notes = g.random() < 0.04 ? '' : g.document(800 + g.int(5500));
    const followUp = g.random() < 0.3 ? g.moment() : null;
    yield 'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, ' +
      'follow_up_date, follow_up_contact, priority) VALUES (' +
      [id, branch, g.sentence(2, 7).slice(0, -1), notes, created, updated, g.pick(STATUSES), g.pick(TYPES),
        followUp, followUp && g.random() < 0.6 ? g.pick(['Dana', 'Lee Park', 'Ms. O\'Neil', 'support@acme.test']) : '',
        g.pick(PRIORITIES)].map(sqlText).join(', ') + ');';
    if (extractPlainText) {
      yield `INSERT INTO note_texts (item_id, text) VALUES (${sqlText(id)}, ${sqlText(extractPlainText(notes))});`;
    }
  }

  for (let c = 0; c < o.comments && leafIds.length > 0; c++) {
    const id = `comment-${1700010000000 + c}`;
    yield `INSERT INTO comments (id, item_id, text, timestamp) VALUES (${sqlText(id)}, ` +
      `${sqlText(leafIds[g.skewed(leafIds.length)])}, ${sqlText(g.sentence(3, 40))}, ${sqlText(g.moment())});`;
  }

  const pairs = new Set();
  const maxPairs = leafIds.length * tagIds.length;
  while (pairs.size < Math.min(o.links, maxPairs)) {
    const pair = `${sqlText(leafIds[g.int(leafIds.length)])}, ${sqlText(tagIds[g.skewed(tagIds.length)])}`;
    if (pairs.has(pair)) continue;
    pairs.add(pair);
    yield `INSERT INTO item_tags (item_id, tag_id) VALUES (${pair});`;
  }

  for (let t = 0; t < o.templates; t++) {
    yield `INSERT INTO templates (id, name, content) VALUES (${sqlText(`tpl-${1700020000000 + t}`)}, ` +
      `${sqlText(g.sentence(1, 3).slice(0, -1))}, ${sqlText(g.document(500 + g.int(3000)))});`;
  }
  yield 'COMMIT;';
}

async function main() {
  const o = parseArgs(process.argv.slice(2));
  const extractPlainText = o.extracts ? await loadExtractPlainText() : null;
  mkdirSync(o.folder, { recursive: true });
  const file = path.join(o.folder, 'vantrel.db');
  if (existsSync(file)) {
    if (!o.force) throw new Error(`${file} exists; pass --force to replace it`);
    rmSync(file);
  }
  const script = Array.from(statements(o, extractPlainText)).join('\n');
  const run = spawnSync('sqlite3', ['-bail', file], { input: script, maxBuffer: 1 << 26, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`sqlite3 failed: ${run.stderr || run.error}`);
  const counts = spawnSync('sqlite3', [file,
    'SELECT (SELECT COUNT(*) FROM clients), (SELECT COUNT(*) FROM items), (SELECT COUNT(*) FROM comments), ' +
    '(SELECT COUNT(*) FROM item_tags), (SELECT COUNT(*) FROM tags), (SELECT COUNT(*) FROM templates), ' +
    '(SELECT SUM(LENGTH(notes)) FROM items), (SELECT COUNT(*) FROM note_texts)'], { encoding: 'utf8' }).stdout.trim().split('|');
  const [branches, leafs, comments, links, tags, templates, notesBytes, extracts] = counts.map(Number);
  console.log(`${file}: ${branches} branches, ${leafs} leafs, ${comments} comments, ${links} tag links, ` +
    `${tags} tags, ${templates} templates, ${(notesBytes / 1048576).toFixed(1)} MiB of leaf bodies, ${extracts} extracts`);
}

main().catch((error) => {
  console.error(String(error instanceof Error ? error.message : error));
  process.exit(1);
});

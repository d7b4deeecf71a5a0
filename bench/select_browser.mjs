#!/usr/bin/env node
// Where the time of one large sql.select goes in browser mode: the host's
// answer read by curl (host + loopback only), then inside headless Chromium
// the bytes alone (fetch + arrayBuffer), bytes decoded to text, and the
// full answer parsed (fetch + json, what bridge/host.ts does).
//
// Usage: node bench/select_browser.mjs <storage-folder> [--runs N] [--query SQL]
//   <storage-folder> holds vantrel.db (node bench/data/generate.mjs <folder>)
//   VANTREL_BIN   host (default build-perf/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startBrowserHost } from '../e2e/support/startHost.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const storage = path.resolve(args[0] ?? '');
if (!args[0]) {
  console.error('usage: node bench/select_browser.mjs <storage-folder> [--runs N] [--query SQL]');
  process.exit(2);
}
const RUNS = Number(opt('runs', 5));
const QUERY = opt('query', 'SELECT * FROM items');
const db = `sqlite:${path.join(storage, 'vantrel.db')}`;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const home = mkdtempSync(path.join(tmpdir(), 'vantrel-select-bench-'));
mkdirSync(path.join(home, 'Documents'));
symlinkSync(storage, path.join(home, 'Documents', 'Vantrels'));
const env = { PATH: process.env.PATH ?? '/usr/bin:/bin', HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'),
  XDG_DOCUMENTS_DIR: path.join(home, 'Documents'), LANG: 'C.UTF-8' };
const host = await startBrowserHost({ home, env, bin: process.env.VANTREL_BIN ?? path.join(root, 'build-perf/src/vantrel') });
let browser = null;
try {
  const url = host.url;
  const { origin, searchParams } = new URL(url);
  const token = searchParams.get('token');
  const call = (cmd, a) => JSON.stringify({ cmd, args: a, label: 'main' });
  const curl = (body) => spawnSync('curl', ['-s', '-o', '/dev/null', '-w', '%{time_total} %{size_download}',
    '-H', `X-Vantrel-Token: ${token}`, '-H', 'Content-Type: application/json', '--data', body, `${origin}/ipc`],
  { encoding: 'utf8' }).stdout.split(' ').map(Number);
  curl(call('sql.load', { db }));
  const curlMs = [];
  let size = 0;
  for (let r = 0; r < RUNS; r++) {
    const [seconds, bytes] = curl(call('sql.select', { db, query: QUERY }));
    curlMs.push(seconds * 1000);
    size = bytes;
  }

  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_BIN ?? '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = await browser.newPage();
  // A blank page on the host's origin, so the calls are same-origin.
  await page.route(`${origin}/select-bench`, (route) => route.fulfill({ body: '<!doctype html>', contentType: 'text/html' }));
  await page.goto(`${origin}/select-bench`);
  const inPage = await page.evaluate(async ({ token, db, query, runs }) => {
    const post = (body) => fetch('/ipc', { method: 'POST', headers: { 'Content-Type': 'application/json', 'X-Vantrel-Token': token }, body });
    const body = JSON.stringify({ cmd: 'sql.select', args: { db, query }, label: 'main' });
    const out = { bytes: [], text: [], json: [], parseOnly: [] };
    for (let r = 0; r < runs; r++) {
      let t = performance.now();
      await (await post(body)).arrayBuffer();
      out.bytes.push(performance.now() - t);
      t = performance.now();
      const text = await (await post(body)).text();
      out.text.push(performance.now() - t);
      t = performance.now();
      JSON.parse(text);
      out.parseOnly.push(performance.now() - t);
      t = performance.now();
      await (await post(body)).json();
      out.json.push(performance.now() - t);
    }
    return out;
  }, { token, db, query: QUERY, runs: RUNS });
  const f = (v) => `${median(v).toFixed(0).padStart(6)} ms`;
  console.log(`${QUERY}: ${(size / 1048576).toFixed(1)} MiB answer, medians of ${RUNS}`);
  console.log(`  curl (host + loopback)          ${f(curlMs)}`);
  console.log(`  page fetch + arrayBuffer        ${f(inPage.bytes)}`);
  console.log(`  page fetch + text               ${f(inPage.text)}`);
  console.log(`  page JSON.parse of that text    ${f(inPage.parseOnly)}`);
  console.log(`  page fetch + json (the client)  ${f(inPage.json)}`);
} finally {
  await browser?.close();
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

#!/usr/bin/env node
// A note holding one drawing of 500 elements, in an editor window: the time
// until the drawing is shown (the whiteboard module loaded on first use and
// the scene exported as SVG), then until the whiteboard dialog is ready
// after a double click, and how long the page's main thread is blocked
// (its longest task) meanwhile. Goal: it stays interactive (no task over
// a few hundred ms).
//
// Usage: node bench/whiteboard_open.mjs [--runs N]
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { hostCaller } from './support/hostCall.mjs';
import { launchBenchBrowser } from './support/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const i = args.indexOf('--runs');
const RUNS = i >= 0 ? Number(args[i + 1]) : 3;

function rectangle(n) {
  const x = (n % 25) * 40;
  const y = Math.floor(n / 25) * 40;
  return {
    id: `el-${n}`, type: 'rectangle', x, y, width: 30, height: 30, angle: 0, strokeColor: '#1e1e1e',
    backgroundColor: 'transparent', fillStyle: 'solid', strokeWidth: 2, strokeStyle: 'solid', roughness: 1,
    opacity: 100, groupIds: [], frameId: null, roundness: null, seed: n + 1, version: 1, versionNonce: n + 7,
    isDeleted: false, boundElements: null, updated: 1, link: null, locked: false, index: `a${String(n).padStart(4, '0')}`,
  };
}
const data = JSON.stringify({
  appState: { exportBackground: true, exportScale: 1, exportWithDarkMode: false, isBindingEnabled: true, isLoading: false, name: 'Bench', theme: 'light', viewBackgroundColor: '#ffffff', viewModeEnabled: false, zenModeEnabled: false, zoom: { value: 1 } },
  elements: Array.from({ length: 500 }, (_, n) => rectangle(n)),
  files: {},
});
const notes = JSON.stringify({
  root: {
    children: [{ type: 'whiteboard', version: 1, data }],
    direction: null, format: '', indent: 0, type: 'root', version: 1,
  },
});

const home = mkdtempSync(path.join(tmpdir(), 'vantrel-bench-'));
const documents = path.join(home, 'Documents');
mkdirSync(documents, { recursive: true });
const bin = process.env.VANTREL_BIN ?? path.resolve(here, '../build/src/vantrel');
const host = spawn(bin, ['--browser', '--no-open'], {
  env: { PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'), XDG_DOCUMENTS_DIR: documents, LANG: 'C.UTF-8' },
  stdio: ['ignore', 'pipe', 'inherit'],
});
const url = await new Promise((resolve, reject) => {
  let out = '';
  host.stdout.on('data', (d) => {
    out += d;
    const m = /Vantrel is running at (\S+)/.exec(out);
    if (m) resolve(m[1]);
  });
  host.on('exit', (code) => reject(new Error(`host exited with ${code}`)));
});
const { origin, searchParams } = new URL(url);
const token = searchParams.get('token');
const call = hostCaller({ origin, token });
const browser = await launchBenchBrowser();
try {
  const setup = await browser.newPage();
  await setup.goto(url);
  await setup.waitForFunction(() => document.documentElement.dataset.vantrelReady === 'true', null, { timeout: 60_000 });
  await setup.close();
  const dbPath = await call('get_database_path', { storageLocation: null });
  const db = await call('sql.load', { db: 'sqlite:' + dbPath });
  const now = new Date().toISOString();
  await call('sql.execute', {
    db,
    query: 'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
    values: ['item-drawing', 'client-1', 'Drawing', notes, now, now, 'none', 'type-1', null, '', 'none'],
  });
  const shown = [];
  const ready = [];
  const longest = [];
  for (let run = 0; run < RUNS; run++) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.addInitScript(() => {
      window.__longest = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.__longest = Math.max(window.__longest, e.duration);
      }).observe({ type: 'longtask', buffered: true });
    });
    await page.goto(`${origin}/editor?id=item-drawing&token=${token}`);
    await page.locator('.ve-whiteboard-svg svg').waitFor({ timeout: 120_000 });
    shown.push(await page.evaluate(() => performance.now()));
    const t0 = await page.evaluate(() => performance.now());
    await page.locator('.ve-whiteboard-frame').dblclick();
    await page.locator('.excalidraw canvas').first().waitFor({ timeout: 120_000 });
    ready.push((await page.evaluate(() => performance.now())) - t0);
    longest.push(await page.evaluate(() => window.__longest));
    await page.close();
  }
  const med = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)].toFixed(0);
  console.log(`drawing of 500 elements shown after page start: median ${med(shown)} ms (${shown.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`whiteboard dialog ready after double click: median ${med(ready)} ms (${ready.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`longest main-thread task: median ${med(longest)} ms (${longest.map((v) => v.toFixed(0)).join(', ')})`);
} finally {
  await browser.close();
  host.kill();
  rmSync(home, { recursive: true, force: true });
}

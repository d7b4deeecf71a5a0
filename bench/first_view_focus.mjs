#!/usr/bin/env node
// First view and reload on focus, browser mode (headless Chromium against the
// host's loopback server), the 10,000-leaf benchmark database beside the
// sample data in one run, runs alternating so both see the same machine load.
//
// Figures:
//   first view   navigation start to the first frame with a leaf row of the
//                branch view drawn; per workspace, and the ratio 10k / sample
//   focus        a focus event with nothing written elsewhere, and one after
//                another window changed one leaf: host calls made, time to the
//                reload's console line, main-thread long tasks (> 50 ms)
//
// Usage: node bench/first_view_focus.mjs [--runs N] [--leafs N]
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
import { spawn } from 'node:child_process';
import { rmSync } from 'node:fs';
import { benchHome } from './support/workspace.mjs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBenchBrowser } from './support/browser.mjs';
import { FIRST_VIEW_MARK, LONG_TASKS } from './support/firstView.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = opt('runs', 5);
const LEAFS = opt('leafs', 10000);
const bin = process.env.VANTREL_BIN ?? path.resolve(here, '../build/src/vantrel');

async function startHost(leafs) {
  const home = benchHome(leafs);
  const documents = path.join(home, 'Documents');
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
  const u = new URL(url);
  const call = async (cmd, callArgs) => {
    const r = await fetch(`${u.origin}/ipc`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Vantrel-Token': u.searchParams.get('token') },
      body: JSON.stringify({ cmd, args: callArgs, label: 'editor-bench' }),
    });
    return r.json();
  };
  return { url, home, call, stop: () => { host.kill('SIGTERM'); rmSync(home, { recursive: true, force: true }); } };
}

// Counts host calls.
const WATCH = `
  (() => {
    window.__calls = 0;
    const fetch0 = window.fetch;
    window.fetch = (...a) => { if (String(a[0]).includes('/ipc')) window.__calls++; return fetch0(...a); };
  })();
`;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)}`;

async function firstView(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  await page.addInitScript(LONG_TASKS);
  await page.addInitScript(FIRST_VIEW_MARK);
  await page.addInitScript(WATCH);
  await page.goto(url);
  await page.waitForFunction(() => window.__firstView !== undefined, null, { timeout: 180_000 });
  const ms = await page.evaluate(() => window.__firstView);
  return { page, ms };
}

/** Dispatches a focus event and waits for the reload's console line. */
async function focusOnce(page) {
  const logged = page.waitForEvent('console', { predicate: (m) => m.text().includes('reloaded on window focus'), timeout: 120_000 });
  const before = await page.evaluate(() => ({ calls: window.__calls, long: window.__long.length, t: performance.now() }));
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await logged;
  // Let the redraw that follows the reload finish.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const after = await page.evaluate((b) => ({
    calls: window.__calls - b.calls,
    long: window.__long.slice(b.long).reduce((s, [, d]) => s + d, 0),
    ms: performance.now() - b.t,
  }), before);
  return after;
}

const big = await startHost(LEAFS);
const sample = await startHost(0);
const browser = await launchBenchBrowser();
try {
  // The first load of an empty database writes the sample data; the first
  // load of the large one writes the first-run configuration and reads its
  // file cold. Every measured run is an ordinary later start of both.
  (await firstView(browser, sample.url)).page.close();
  (await firstView(browser, big.url)).page.close();
  const views = { big: [], sample: [] };
  const focusSame = [];
  const focusOne = [];
  for (let i = 0; i < RUNS; i++) {
    const s = await firstView(browser, sample.url);
    views.sample.push(s.ms);
    await s.page.close();
    const b = await firstView(browser, big.url);
    views.big.push(b.ms);
    // Let what start-up still does after the first view end before focusing.
    await b.page.waitForTimeout(3000);
    focusSame.push(await focusOnce(b.page));
    // Another window changes one leaf.
    const cfg = await big.call('get_database_path', { storageLocation: null });
    const db = 'sqlite:' + cfg.ok;
    await big.call('sql.load', { db });
    const [row] = (await big.call('sql.select', { db, query: 'SELECT id FROM items ORDER BY updated_at DESC LIMIT 1', values: [] })).ok;
    await big.call('sql.execute', { db, query: 'UPDATE items SET title = ?, updated_at = ? WHERE id = ?', values: [`Changed ${i}`, new Date().toISOString(), row.id] });
    focusOne.push(await focusOnce(b.page));
    console.log(
      `run ${i + 1}: first view sample ${s.ms.toFixed(0)} ms, ${LEAFS} leafs ${b.ms.toFixed(0)} ms; ` +
        `focus unchanged ${focusSame.at(-1).calls} calls ${focusSame.at(-1).ms.toFixed(0)} ms long ${focusSame.at(-1).long.toFixed(0)} ms; ` +
        `focus one changed ${focusOne.at(-1).calls} calls ${focusOne.at(-1).ms.toFixed(0)} ms long ${focusOne.at(-1).long.toFixed(0)} ms`,
    );
    await b.page.close();
  }
  console.log(`first view, sample data: median ${median(views.sample).toFixed(0)} ms (${range(views.sample)})`);
  console.log(`first view, ${LEAFS} leafs: median ${median(views.big).toFixed(0)} ms (${range(views.big)}); ratio of medians ${(median(views.big) / median(views.sample)).toFixed(2)}`);
  for (const [name, xs] of [['focus, nothing changed', focusSame], ['focus, one leaf changed', focusOne]]) {
    console.log(
      `${name}: host calls median ${median(xs.map((x) => x.calls))}, to console line median ${median(xs.map((x) => x.ms)).toFixed(0)} ms (${range(xs.map((x) => x.ms))}), long tasks median ${median(xs.map((x) => x.long)).toFixed(0)} ms (${range(xs.map((x) => x.long))})`,
    );
  }
} finally {
  await browser.close();
  big.stop();
  sample.stop();
}

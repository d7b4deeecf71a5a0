#!/usr/bin/env node
// Where the first view's time goes, sample data beside the 10,000-leaf
// workspace, runs alternating so both see the same machine load. Browser
// mode, headless Chromium, taken inside the page:
//   scripts    navigation start to DOMContentLoaded (every script of the
//              first load fetched and evaluated)
//   calls      each host call in order: command, sent, answered (ms since
//              navigation start), answer size
//   busy       main-thread long tasks (> 50 ms) before the first view, total
//   view       the first frame with a leaf row of the branch view drawn
//   elements   elements in the document in the frame that drew the row
// and the script bytes the page fetched before the first view.
//
// Usage: node bench/first_view_phases.mjs [--runs N] [--leafs N] [--height N] [--calls]
//   --height      window height (default 900; the native window opens 600 high)
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
//   --calls       print every run's chain of host calls
import { execSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome } from './support/workspace.mjs';
import { launchBenchBrowser } from './support/browser.mjs';
import { FIRST_VIEW_MARK, LONG_TASKS } from './support/firstView.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = opt('runs', 5);
const LEAFS = opt('leafs', 10000);
const HEIGHT = opt('height', 900);
const SHOW_CALLS = args.includes('--calls');

async function startHost(leafs) {
  const home = benchHome(leafs, { quiet: true });
  const host = await startBrowserHost({ home });
  return { url: host.url, stop: async () => { await host.stop(); rmSync(home, { recursive: true, force: true }); } };
}

// Wraps fetch to time every host call.
const WATCH = `
  (() => {
    window.__calls = [];
    const fetch0 = window.fetch;
    window.fetch = async (...a) => {
      if (!String(a[0]).includes('/ipc')) return fetch0(...a);
      let cmd = '?';
      try { cmd = JSON.parse(a[1].body).cmd; } catch {}
      const entry = { cmd, sent: performance.now(), answered: 0, bytes: 0 };
      window.__calls.push(entry);
      const r = await fetch0(...a);
      const text = await r.clone().text();
      entry.answered = performance.now();
      entry.bytes = text.length;
      return r;
    };
  })();
`;

async function firstView(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: HEIGHT } });
  await page.addInitScript(LONG_TASKS);
  await page.addInitScript(FIRST_VIEW_MARK);
  await page.addInitScript(WATCH);
  await page.goto(url);
  await page.waitForFunction(() => window.__firstView !== undefined, null, { timeout: 180_000 });
  const r = await page.evaluate(() => {
    const view = window.__firstView;
    const nav = performance.getEntriesByType('navigation')[0];
    const scripts = performance
      .getEntriesByType('resource')
      .filter((e) => e.name.endsWith('.js') && e.startTime < view)
      .reduce((s, e) => s + (e.decodedBodySize || 0), 0);
    return {
      view,
      elements: window.__firstViewElements,
      scripts: nav.domContentLoadedEventEnd,
      scriptBytes: scripts,
      busy: window.__long.filter(([t]) => t < view).reduce((s, [, d]) => s + d, 0),
      calls: window.__calls.filter((c) => c.sent < view).map((c) => ({ ...c })),
    };
  });
  await page.close();
  return r;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)}`;
const fmt = (xs) => `${median(xs).toFixed(0)} (${range(xs)})`;
const load = () => execSync('uptime').toString().replace(/.*load/, 'load').trim();

const big = await startHost(LEAFS);
const sample = await startHost(0);
const browser = await launchBenchBrowser();
try {
  // The first load of an empty database writes the sample data; the first
  // load of the large one writes the first-run configuration and reads its
  // file cold. Every measured run is an ordinary later start of both.
  await firstView(browser, sample.url);
  await firstView(browser, big.url);
  const runs = { sample: [], big: [] };
  for (let i = 0; i < RUNS; i++) {
    for (const [name, host] of [['sample', sample], ['big', big]]) {
      const r = await firstView(browser, host.url);
      runs[name].push(r);
      const last = r.calls.at(-1);
      console.log(
        `run ${i + 1} ${name === 'big' ? `${LEAFS} leafs` : 'sample'}: view ${r.view.toFixed(0)} ms, ${r.elements} elements, scripts ready ${r.scripts.toFixed(0)} ms ` +
          `(${(r.scriptBytes / 1024).toFixed(0)} KiB), ${r.calls.length} host calls, last answered ${last ? last.answered.toFixed(0) : '-'} ms, ` +
          `long tasks ${r.busy.toFixed(0)} ms (${load()})`,
      );
      if (SHOW_CALLS) {
        for (const c of r.calls) {
          console.log(`    ${c.cmd.padEnd(22)} sent ${c.sent.toFixed(0).padStart(5)}  answered ${c.answered.toFixed(0).padStart(5)}  ${(c.bytes / 1024).toFixed(1)} KiB`);
        }
      }
    }
  }
  for (const [name, rs] of Object.entries(runs)) {
    const label = name === 'big' ? `${LEAFS} leafs` : 'sample data';
    console.log(
      `${label}: first view ${fmt(rs.map((r) => r.view))} ms; ${median(rs.map((r) => r.elements))} elements; scripts ready ${fmt(rs.map((r) => r.scripts))} ms; ` +
        `last host call answered ${fmt(rs.map((r) => r.calls.at(-1)?.answered ?? 0))} ms; long tasks ${fmt(rs.map((r) => r.busy))} ms`,
    );
  }
  console.log(`ratio of first-view medians: ${(median(runs.big.map((r) => r.view)) / median(runs.sample.map((r) => r.view))).toFixed(2)}`);
} finally {
  await browser.close();
  await big.stop();
  await sample.stop();
}

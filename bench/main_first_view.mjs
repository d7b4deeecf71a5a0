#!/usr/bin/env node
// Time from page load to the first branch view drawn, with the 10,000-leaf
// benchmark database. Goal: under 1.5 s.
//
// Usage: node bench/main_first_view.mjs [--runs N] [--leafs N]
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
//
// Each run opens the main window in a fresh tab and takes, inside the page,
// the time from navigation start to the first frame after the branch view's
// first row is in the document; the start-up phases come from the console.
import { rmSync } from 'node:fs';
import { benchHome } from './support/workspace.mjs';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { launchBenchBrowser } from './support/browser.mjs';
import { FIRST_VIEW_MARK } from './support/firstView.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = opt('runs', 7);
const LEAFS = opt('leafs', 10000);

const home = benchHome(LEAFS);

const host = await startBrowserHost({ home });
const url = host.url;

const browser = await launchBenchBrowser();

try {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.addInitScript(FIRST_VIEW_MARK);
    await page.goto(url);
    await page.waitForFunction(() => window.__firstView !== undefined, null, { timeout: 120_000 });
    const ms = await page.evaluate(() => window.__firstView);
    const rows = await page.$$eval('[role="row"][data-leaf-id]', (r) => r.length);
    const branch = await page.locator('main h1').first().textContent();
    times.push(ms);
    console.log(`run ${i + 1}: ${ms.toFixed(0)} ms (branch "${branch}", ${rows} rows drawn)`);
    await page.close();
  }
  const s = [...times].sort((a, b) => a - b);
  console.log(`page load to first branch view (${RUNS} loads, ${LEAFS} leafs): median ${s[Math.floor(s.length / 2)].toFixed(0)} ms, min ${s[0].toFixed(0)} ms, max ${s[s.length - 1].toFixed(0)} ms`);
} finally {
  await browser.close();
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

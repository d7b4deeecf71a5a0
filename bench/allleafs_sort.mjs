#!/usr/bin/env node
// Time to redraw the All Leafs table after a click on a column header, with
// the 10,000-leaf benchmark database. Goal: under 100 ms.
//
// Usage: node bench/allleafs_sort.mjs [--runs N] [--leafs N]
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
//
// For each click two figures are taken inside the page:
//   redraw: click handler start -> new rows in the document, style and layout done
//   frame:  click -> the next animation frame after that (what the user sees)
//   cpu:    thread time of the browser task that ran the click, the re-render
//           and the layout (from the browser's trace), which a busy machine
//           does not stretch the way it stretches the two wall-clock figures
import { rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome } from './support/workspace.mjs';
import { launchBenchBrowser } from './support/browser.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = opt('runs', 20);
const LEAFS = opt('leafs', 10000);

const home = benchHome(LEAFS);

const host = await startBrowserHost({ home, onOutput: (d) => process.env.BENCH_VERBOSE && process.stderr.write('host: ' + d) });
const url = host.url;

const browser = await launchBenchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const loadStart = Date.now();
  page.on('console', (m) => (process.env.BENCH_VERBOSE || m.type() === 'error') && console.error(`page +${Date.now() - loadStart} ms:`, m.text()));
  await page.goto(url);
  try {
    await page.locator('[role="row"][data-leaf-id], [data-testid="content-area"] h1').first().waitFor({ timeout: 900_000 });
  } catch (e) {
    await page.screenshot({ path: path.join(tmpdir(), 'allleafs-bench-timeout.png') });
    throw e;
  }
  const firstView = Date.now() - loadStart;
  await page.getByText('All Leafs', { exact: true }).first().click();
  await page.getByRole('heading', { name: 'All Leafs' }).waitFor();
  const count = await page.evaluate(() => document.querySelector('[role="table"]')?.getAttribute('aria-rowcount'));

  await browser.startTracing(page, { categories: ['devtools.timeline', 'toplevel', 'v8.execute'] });
  const fields = ['Title', 'Branch', 'Type', 'Priority', 'Status', 'Updated'];
  const redraw = [];
  const frame = [];
  for (let i = 0; i < RUNS; i++) {
    const label = fields[i % fields.length];
    const t = await page.evaluate(
      (label) =>
        new Promise((resolve) => {
          const button = Array.from(document.querySelectorAll('[role="columnheader"] button')).find(
            (b) => b.textContent.trim() === label,
          );
          const header = button.closest('[role="columnheader"]');
          const before = header.getAttribute('aria-sort');
          const start = performance.now();
          button.click();
          // React renders a click's update before returning to the event loop; wait for it if not.
          const settled = () => {
            if (header.getAttribute('aria-sort') === before) return void queueMicrotask(settled);
            document.body.offsetHeight; // style and layout of the new rows
            const drawn = performance.now();
            requestAnimationFrame(() => resolve({ redraw: drawn - start, frame: performance.now() - start }));
          };
          settled();
        }),
      label,
    );
    redraw.push(t.redraw);
    frame.push(t.frame);
    await page.waitForTimeout(50);
  }
  const trace = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const clicks = trace.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'click');
  // The outermost timed event around a click is the browser task that ran it.
  const tasks = trace.filter((e) => e.ph === 'X' && e.tdur !== undefined);
  const cpu = clicks
    .map((c) =>
      tasks
        .filter((t) => t.pid === c.pid && t.tid === c.tid && t.ts <= c.ts && c.ts <= t.ts + t.dur)
        .reduce((outer, t) => (!outer || t.dur > outer.dur ? t : outer), null),
    )
    .filter(Boolean)
    .map((t) => t.tdur / 1000);
  const stats = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const q = (p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
    return `min ${s[0].toFixed(1)} ms, median ${q(0.5).toFixed(1)} ms, p90 ${q(0.9).toFixed(1)} ms, max ${s[s.length - 1].toFixed(1)} ms`;
  };
  console.log(`rows in All Leafs: ${count}`);
  console.log(`page load to first branch view: ${firstView} ms`);
  console.log(`sort click -> rows redrawn and laid out (${RUNS} clicks): ${stats(redraw)}`);
  console.log(`sort click -> next animation frame (${RUNS} clicks): ${stats(frame)}`);
  if (cpu.length !== RUNS) console.log(`trace: ${clicks.length} clicks, ${tasks.length} tasks, ${cpu.length} matched`);
  if (cpu.length === RUNS) console.log(`sort click -> rows redrawn and laid out, thread time: ${stats(cpu)}`);
  for (const [i, label] of fields.entries()) {
    const mine = redraw.filter((_, k) => k % fields.length === i);
    const mineCpu = cpu.length === RUNS ? cpu.filter((_, k) => k % fields.length === i) : [];
    if (mine.length) console.log(`  ${label}: wall ${stats(mine)}${mineCpu.length ? `; thread ${stats(mineCpu)}` : ''}`);
  }
  const load = (await import('node:os')).loadavg()[0];
  console.log(`machine load average during the run: ${load.toFixed(1)} (figures stretch with it)`);
} finally {
  await browser.close();
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

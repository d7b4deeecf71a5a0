#!/usr/bin/env node
// Time per keystroke of the sidebar search over the 10,000-leaf benchmark
// database (notes of about 4 KB each). Goal: under 16 ms per keystroke.
//
// Usage: node bench/search_keystroke.mjs [--leafs N] [--rounds N] [--per-key]
//   --per-key     also print each keystroke's figures over the warm rounds
//                 (median and worst), to see which keys hold the p95
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
//
// Two queries are typed one character at a time, each round on a cleared field:
//   text:   "regression server"      (a phrase in titles, notes and comments)
//   prefix: "#design status:rev"     (tag and status words)
// Per keystroke two figures are taken inside the page:
//   search: the search itself (parse + rank over every leaf), read from the
//           "vantrel-search" user-timing entry the page records
//   typed drawn:   input event -> the frame that shows the typed character
//   results drawn: input event -> the frame after the frame in which the
//                  search had run (older, coarser: always one frame late)
//   results frame: input event -> the first frame that begins after the
//                  panel and the sidebar counts were committed (the page's
//                  "vantrel-search-drawn" mark); measured like "typed drawn"
// The goal (median <= 16 ms, p95 <= 33 ms) is read on "results frame" over
// the warm rounds together. Per round also the page's main-thread CPU time
// per keystroke (the browser's own thread clock): on a busy machine the wall
// times above mostly measure waiting for a core, this figure much less.
// The first round starts with a cold plain-text cache; later rounds are warm.
import { rmSync } from 'node:fs';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome } from './support/workspace.mjs';
import { launchBenchBrowser } from './support/browser.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const LEAFS = opt('leafs', 10000);
const ROUNDS = opt('rounds', 3);
const PER_KEY = args.includes('--per-key');
const QUERIES = { text: 'regression server', prefix: '#design status:rev' };

const home = benchHome(LEAFS);

const host = await startBrowserHost({ home });
const url = host.url;

const browser = await launchBenchBrowser();

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const q = (p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
  return `median ${q(0.5).toFixed(1)} ms, p90 ${q(0.9).toFixed(1)} ms, p95 ${q(0.95).toFixed(1)} ms, max ${s[s.length - 1].toFixed(1)} ms (${s.length} keystrokes)`;
};

try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value * 1000;
  page.on('console', (msg) => {
    if (msg.type() === 'error') console.error('page:', msg.text());
  });
  const loadStart = Date.now();
  await page.goto(url);
  await page.locator('[data-testid="search-field"]').waitFor({ timeout: 120_000 });
  await page.waitForFunction(() => document.documentElement.dataset.vantrelReady === 'true', null, { timeout: 120_000 });
  console.log(`page load to ready window: ${Date.now() - loadStart} ms`);

  for (const [kind, query] of Object.entries(QUERIES)) {
    const warm = [];
    for (let round = 0; round < ROUNDS; round++) {
      const cpuBefore = await threadTime();
      const times = await page.evaluate(async (query) => {
        const input = document.querySelector('[data-testid="search-field"]');
        const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
        const nextFrame = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
        const committed = () => performance.getEntriesByName('vantrel-search-drawn').length > 0;
        const type = async (value) => {
          performance.clearMeasures('vantrel-search');
          performance.clearMarks('vantrel-search-drawn');
          const start = performance.now();
          setValue.call(input, value);
          input.dispatchEvent(new Event('input', { bubbles: true }));
          // The field is drawn first; the search follows one render behind it.
          const typedFrame = await nextFrame();
          const typed = typedFrame - start;
          if (!value.trim()) return { typed, results: typed, drawn: typed, search: 0 };
          const deadline = start + 5000;
          // "drawn": the first frame that begins after the results (panel and
          // counts) were committed, the same measure as "typed" (a frame
          // callback runs before that frame is painted). Windows built
          // before the page marked its commit give NaN here.
          let drawn = committed() ? typed : NaN;
          let frame = typedFrame;
          while (performance.getEntriesByName('vantrel-search').length === 0 && performance.now() < deadline) {
            frame = await nextFrame();
            if (Number.isNaN(drawn) && committed()) drawn = frame - start;
          }
          // "results": the older, coarser measure, one frame after the frame
          // in which the search had run (kept to compare with earlier figures).
          const results = (await nextFrame()) - start;
          // A window built before the mark existed never sets it: after one
          // second without it, later keystrokes stop waiting for it.
          const markDeadline = Math.min(deadline, performance.now() + 1000);
          while (Number.isNaN(drawn) && !window.__noSearchMark && performance.now() < markDeadline) {
            frame = await nextFrame();
            if (committed()) drawn = frame - start;
          }
          if (Number.isNaN(drawn)) window.__noSearchMark = true;
          const m = performance.getEntriesByName('vantrel-search');
          return { typed, results, drawn, search: m.length ? m[m.length - 1].duration : NaN };
        };
        input.focus();
        await type('');
        const out = [];
        for (let i = 1; i <= query.length; i++) {
          const t = await type(query.slice(0, i));
          // A trailing space is a blank change to the phrase; it still runs the search.
          out.push(t);
          await new Promise((r) => setTimeout(r, 30));
        }
        const count = document.querySelector('[data-testid="search-results"] header p')?.textContent;
        await type('');
        return { out, count };
      }, query);
      const cpu = (await threadTime()) - cpuBefore;
      const label = `${kind} "${query}" round ${round + 1}${round === 0 && kind === 'text' ? ' (cold cache)' : ''}`;
      console.log(`${label}: ${times.count}`);
      console.log(`  search:          ${stats(times.out.map((t) => t.search))}`);
      console.log(`  typed drawn:     ${stats(times.out.map((t) => t.typed))}`);
      console.log(`  results drawn:   ${stats(times.out.map((t) => t.results))}`);
      if (times.out.every((t) => !Number.isNaN(t.drawn))) console.log(`  results frame:   ${stats(times.out.map((t) => t.drawn))}`);
      // The cleared field before and after the typing counts too: query length + 2 changes.
      console.log(`  main-thread cpu: ${(cpu / (query.length + 2)).toFixed(1)} ms per keystroke`);
      if (round > 0) warm.push(...times.out);
    }
    // The goal's figures: every keystroke of the warm rounds together.
    if (warm.length > 0) {
      console.log(`${kind} "${query}" warm rounds together:`);
      console.log(`  typed drawn:     ${stats(warm.map((t) => t.typed))}`);
      console.log(`  results drawn:   ${stats(warm.map((t) => t.results))}`);
      if (warm.every((t) => !Number.isNaN(t.drawn))) console.log(`  results frame:   ${stats(warm.map((t) => t.drawn))}`);
    }
    if (PER_KEY && warm.length > 0) {
      // warm holds the rounds one after the other, one entry per character.
      const fmt = (xs) => {
        const s = [...xs].sort((a, b) => a - b);
        return `${s[Math.floor(s.length / 2)].toFixed(1).padStart(6)} ${s[s.length - 1].toFixed(1).padStart(6)}`;
      };
      console.log('  per key, median and worst (ms):  search         typed          results frame');
      for (let i = 0; i < query.length; i++) {
        const keys = warm.filter((_, k) => k % query.length === i);
        const label = JSON.stringify(query.slice(0, i + 1)).padEnd(22);
        console.log(`  ${label} ${fmt(keys.map((t) => t.search))}  ${fmt(keys.map((t) => t.typed))}  ${fmt(keys.map((t) => t.drawn))}`);
      }
    }
  }
} finally {
  await browser.close();
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

#!/usr/bin/env node
// The main window's script heap with the sample workspace beside the
// 10,000-leaf one (browser mode, headless Chromium, runs alternating): used
// and committed heap some seconds after the first view (start-up's full read
// has ended by then), and again after a forced collection, which is what the
// page keeps alive. With --snapshot, the live heap of the last large run by
// kind of object (self sizes), to see which records the memory is.
//
// Usage: node bench/page_heap.mjs [--runs N] [--leafs N] [--wait S] [--snapshot]
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
import { execSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome } from './support/workspace.mjs';
import { launchBenchBrowser } from './support/browser.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = opt('runs', 3);
const LEAFS = opt('leafs', 10000);
const WAIT_S = opt('wait', 8);
const SNAPSHOT = args.includes('--snapshot');

const mib = (bytes) => (bytes / 1048576).toFixed(1);
const load = () => execSync('uptime').toString().replace(/.*load/, 'load').trim();

async function startHost(leafs) {
  const home = benchHome(leafs, { quiet: true });
  const host = await startBrowserHost({ home });
  return { url: host.url, stop: async () => { await host.stop(); rmSync(home, { recursive: true, force: true }); } };
}

// Live objects grouped by kind: constructor name for objects, the node type
// for strings, arrays, code and the like.
async function snapshotSummary(cdp) {
  const chunks = [];
  cdp.on('HeapProfiler.addHeapSnapshotChunk', ({ chunk }) => chunks.push(chunk));
  await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  const snap = JSON.parse(chunks.join(''));
  const { node_fields: fields, node_types: [types] } = snap.snapshot.meta;
  const width = fields.length;
  const typeAt = fields.indexOf('type');
  const nameAt = fields.indexOf('name');
  const sizeAt = fields.indexOf('self_size');
  const groups = new Map();
  for (let i = 0; i < snap.nodes.length; i += width) {
    const type = types[snap.nodes[i + typeAt]];
    const key = type === 'object' || type === 'closure' ? `${type} ${snap.strings[snap.nodes[i + nameAt]]}` : type;
    const g = groups.get(key) ?? { count: 0, bytes: 0 };
    g.count += 1;
    g.bytes += snap.nodes[i + sizeAt];
    groups.set(key, g);
  }
  return [...groups].sort((a, b) => b[1].bytes - a[1].bytes).slice(0, 25);
}

async function measure(browser, url, summary) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const cdp = await page.context().newCDPSession(page);
  await page.goto(url);
  await page.waitForSelector('[role="row"][data-leaf-id]', { timeout: 180_000 });
  await page.waitForTimeout(WAIT_S * 1000);
  const settled = await cdp.send('Runtime.getHeapUsage');
  await cdp.send('HeapProfiler.collectGarbage');
  const live = await cdp.send('Runtime.getHeapUsage');
  const top = summary ? await snapshotSummary(cdp) : null;
  await page.close();
  return { settled, live, top };
}

const big = await startHost(LEAFS);
const sample = await startHost(0);
const browser = await launchBenchBrowser();
try {
  // The first load of an empty database writes the sample data.
  await measure(browser, sample.url, false);
  let last = null;
  for (let i = 0; i < RUNS; i++) {
    for (const [name, host] of [['sample', sample], [`${LEAFS} leafs`, big]]) {
      const r = await measure(browser, host.url, SNAPSHOT && host === big && i === RUNS - 1);
      if (r.top) last = r.top;
      console.log(
        `run ${i + 1} ${name}: heap used ${mib(r.settled.usedSize)} / committed ${mib(r.settled.totalSize)} MiB; ` +
          `after collection ${mib(r.live.usedSize)} / ${mib(r.live.totalSize)} MiB (${load()})`,
      );
    }
  }
  if (last) {
    console.log(`live heap of the last ${LEAFS}-leaf run by kind (self size):`);
    for (const [key, g] of last) console.log(`  ${mib(g.bytes).padStart(7)} MiB  ${String(g.count).padStart(8)}  ${key}`);
  }
} finally {
  await browser.close();
  await big.stop();
  await sample.stop();
}

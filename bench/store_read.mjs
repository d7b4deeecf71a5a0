#!/usr/bin/env node
// Start-up read benchmark: getAllClients + getAllTags + getTemplates on the
// large benchmark database (10,000 leafs in 50 branches, 30,000 comments,
// 20,000 tag links, ~40 MiB of leaf bodies), timed inside a page
// (bench/store_read_page) in browser mode (headless Chromium against the
// host's loopback server) and, with --native, in a native window under Xvfb;
// beside the same statements run in-process with SQLite
// (bench/store_read_inprocess.cpp). Goal: under 1 s and within 3x of
// in-process.
//
// Usage: node bench/store_read.mjs [--rounds N] [--native] [--leafs N] [--no-walk]
//   --no-walk     leaves out the statement-by-statement walk of one branch
//                 (half a minute at ~13 ms a call; a scale reference only)
//   VANTREL_BIN   host for browser mode (default build/src/vantrel)
//   --native      also builds a host that embeds the benchmark page
//                 (folder build-store-bench, or VANTREL_BENCH_BUILD_DIR; an
//                 existing build folder only recompiles the embedded page)
//                 and runs it under xvfb-run
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowserHost } from '../e2e/support/startHost.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const ROUNDS = opt('rounds', 5);
const LEAFS = opt('leafs', 10000);
const NATIVE = args.includes('--native');
const WALK = !args.includes('--no-walk');

function run(cmd, argv, options = {}) {
  const result = spawnSync(cmd, argv, { encoding: 'utf8', maxBuffer: 1 << 26, ...options });
  if (result.status !== 0) throw new Error(`${cmd} ${argv.join(' ')} failed:\n${result.stdout ?? ''}${result.stderr ?? ''}`);
  return result.stdout;
}

function makeHome() {
  const home = mkdtempSync(path.join(tmpdir(), 'vantrel-store-bench-'));
  const documents = path.join(home, 'Documents');
  const storage = path.join(documents, 'Vantrels');
  mkdirSync(documents, { recursive: true });
  process.stdout.write(run(process.execPath, [path.join(here, 'data/generate.mjs'), storage, '--leafs', String(LEAFS)]));
  const env = {
    PATH: process.env.PATH ?? '/usr/bin:/bin',
    HOME: home,
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_DOCUMENTS_DIR: documents,
    LANG: 'C.UTF-8',
  };
  return { home, storage, env };
}

async function buildPage(outDir) {
  const { build } = await import('vite');
  await build({
    configFile: false,
    root: path.join(here, 'store_read_page'),
    base: './',
    logLevel: 'warn',
    resolve: { alias: { '@bridge': path.join(root, 'bridge'), '@store': path.join(root, 'store') } },
    build: { outDir, emptyOutDir: true, target: ['chrome111', 'safari16.4'], minify: true },
  });
}

function inProcess(dbFile) {
  const exe = path.join(tmpdir(), 'vantrel-store-read-inprocess');
  run('g++', ['-O2', '-std=c++17', path.join(here, 'store_read_inprocess.cpp'), '-lsqlite3', '-o', exe]);
  const out = run(exe, [dbFile, '7']);
  const median = Number(/median ([\d.]+) ms/.exec(out)[1]);
  const cpu = Number(/CPU median ([\d.]+) ms/.exec(out)[1]);
  return { out, median, cpu };
}

// utime + stime of one process (all its threads), in ms (100 ticks a second).
function cpuMs(pid) {
  try {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return (Number(fields[11]) + Number(fields[12])) * 10;
  } catch {
    return 0; // the process ended meanwhile
  }
}

// The same over a process and all its descendants (the browser's renderer,
// network and GPU processes).
function treeCpuMs(rootPid) {
  if (!rootPid) return 0;
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const ppid = Number(readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      /* gone */
    }
  }
  let total = 0;
  const queue = [rootPid];
  while (queue.length) {
    const pid = queue.pop();
    total += cpuMs(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return total;
}

function findProcess(argument) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const argv = readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0');
      if (argv.includes(argument) && !argv.some((a) => a.startsWith('--type='))) return Number(entry);
    } catch {
      /* gone */
    }
  }
  return 0;
}

async function browserMode(pageDir) {
  const { home, env } = makeHome();
  const host = await startBrowserHost({ home, env, bin: process.env.VANTREL_BIN ?? path.join(root, 'build/src/vantrel') });
  const url = host.url;
  const { origin, searchParams } = new URL(url);
  const { chromium } = await import('playwright-core');
  let browser = null;
  // An inert flag that finds this browser's main process among the others.
  const marker = `--vantrel-store-bench=${process.pid}`;
  try {
    // Playwright gives the browser a fresh temporary profile of its own.
    browser = await chromium.launch({
      executablePath: process.env.CHROMIUM_BIN ?? '/usr/bin/chromium',
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync', marker],
    });
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.error('page error:', error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') console.error('page console:', message.text());
    });
    // The benchmark page is served from the host's own origin (so its calls
    // are same-origin, like the real pages') without being embedded in it.
    await page.route(`${origin}/store-bench/**`, (route) => {
      const file = path.join(pageDir, new URL(route.request().url()).pathname.replace('/store-bench/', ''));
      const type = file.endsWith('.js') ? 'text/javascript' : file.endsWith('.css') ? 'text/css' : 'text/html';
      return route.fulfill({ body: readFileSync(file), contentType: type });
    });
    const open = async (query) => {
      await page.goto(`${origin}/store-bench/index.html?token=${searchParams.get('token')}&${query}`);
      await page.waitForFunction(() => window.storeReadBench, null, { timeout: 600000, polling: 200 });
      return page.evaluate(() => window.storeReadBench);
    };
    // First the rounds alone, with the CPU time they cost the host process and
    // the browser: on a shared machine wall time says little.
    const browserPid = findProcess(marker);
    const pageBefore = treeCpuMs(browserPid);
    const hostBefore = cpuMs(host.child.pid);
    const roundsOnly = await open(`rounds=${ROUNDS}&only=rounds`);
    const cpu = {
      hostMs: Math.round((cpuMs(host.child.pid) - hostBefore) / ROUNDS),
      pageMs: Math.round((treeCpuMs(browserPid) - pageBefore) / ROUNDS),
    };
    const full = await open(`rounds=1&walk=${WALK ? 1 : 0}`);
    return { ...full, rounds: roundsOnly.rounds, medianMs: roundsOnly.medianMs, cpu };
  } finally {
    await browser?.close();
    await host.stop();
    rmSync(home, { recursive: true, force: true });
  }
}

function nativeWindow(pageDir) {
  const buildDir = path.resolve(root, process.env.VANTREL_BENCH_BUILD_DIR ?? 'build-store-bench');
  run('cmake', ['-S', root, '-B', buildDir, '-DCMAKE_BUILD_TYPE=RelWithDebInfo', `-DVANTREL_UI_DIST=${pageDir}`]);
  run('cmake', ['--build', buildDir, '-j2', '--target', 'vantrel']);
  const { home, storage, env } = makeHome();
  try {
    run('xvfb-run', ['-a', path.join(buildDir, 'src/vantrel')], {
      env: { ...env, GTK_A11Y: 'none' },
      timeout: 300000,
    });
    const file = path.join(storage, 'store-read-bench.json');
    if (!existsSync(file)) throw new Error('the native page wrote no figures');
    return JSON.parse(readFileSync(file, 'utf8'));
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
}

function report(figures, inproc) {
  const inProcessMs = inproc.median;
  if (figures.error) {
    console.log(`${figures.transport ?? 'run'} failed: ${figures.error}`);
    return;
  }
  const c = figures.counts;
  console.log(`\n${figures.transport}: ${c.branches} branches, ${c.leafs} leafs, ${c.comments} comments, ` +
    `${c.links} tag links, ${c.tags} tags, ${c.templates} templates`);
  console.log(`  getAllClients + getAllTags + getTemplates: median ${figures.medianMs} ms ` +
    `(rounds ${figures.rounds.join(', ')} ms) = ${(figures.medianMs / inProcessMs).toFixed(1)}x in-process; ` +
    `goal < 1000 ms and < 3x: ${figures.medianMs < 1000 && figures.medianMs < 3 * inProcessMs ? 'met' : 'missed'}`);
  if (figures.cpu) {
    const total = figures.cpu.hostMs + figures.cpu.pageMs;
    console.log(`  CPU per round: host ${figures.cpu.hostMs} ms + browser (all its processes) ${figures.cpu.pageMs} ms = ${total} ms ` +
      `= ${(total / inproc.cpu).toFixed(1)}x the in-process CPU (${inproc.cpu} ms)`);
  }
  console.log('  each statement alone (host + transport + JSON parse):');
  for (const [query, ms] of Object.entries(figures.selectMs)) console.log(`    ${String(ms).padStart(7)} ms  ${query}`);
  console.log('  the paged full read taken apart (medians of 3, ms): answers fetched and dropped (browser mode) / parsed / made into records');
  for (const p of figures.phases ?? []) {
    console.log(`    ${String(p.pageRows).padStart(8)} rows a page, ${String(p.requests).padStart(3)} requests` +
      `${p.bytes ? `, ${(p.bytes / 1048576).toFixed(1)} MiB` : ''}: ` +
      `${p.fetchOnlyMs ?? '-'} / ${p.parsedMs} / ${p.recordsMs}`);
  }
  const w = figures.walkOneBranch;
  if (!w.calls) return;
  console.log(`  statement-by-statement walk of one branch: ${w.leafs} leafs, ${w.calls} calls, ${w.ms} ms ` +
    `(${(w.ms / w.calls).toFixed(2)} ms/call; the whole database would take ~${Math.round(((1 + 50 + 2 * c.leafs) * w.ms) / w.calls / 1000)} s)`);
}

const pageDir = path.join(root, 'build-store-bench', 'ui');
await buildPage(pageDir);
const { storage, home } = makeHome();
const inproc = inProcess(path.join(storage, 'vantrel.db'));
rmSync(home, { recursive: true, force: true });
console.log('\n' + inproc.out.trim());
report(await browserMode(pageDir), inproc);
if (NATIVE) report(nativeWindow(pageDir), inproc);
else console.log('\n(native bridge not measured; run with --native under a machine with xvfb-run)');

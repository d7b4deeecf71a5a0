// Browser mode's command round trip: 10,000 sequential get_app_version calls
// and 10,000 one-row SELECTs through POST /ipc, once from Node's fetch and
// once from a page in headless Chromium (the real browser-mode path), printed
// beside the same calls made in-process (roundtrip_inprocess).
//
//   node bench/roundtrip_browser.mjs [vantrel executable] [calls]
import { execFileSync } from 'node:child_process';
import { existsSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome } from './support/workspace.mjs';
import { hostCaller } from './support/hostCall.mjs';
import { launchBenchBrowser } from './support/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const exe = process.argv[2] ?? process.env.VANTREL_BIN ?? path.join(root, 'build/src/vantrel');
const calls = Number(process.argv[3] ?? 10000);
if (!existsSync(exe)) {
  console.error(`no executable at ${exe} (build first)`);
  process.exit(1);
}

function summary(name, micros) {
  const sorted = [...micros].sort((a, b) => a - b);
  const mean = sorted.reduce((s, v) => s + v, 0) / sorted.length;
  const at = (q) => sorted[Math.floor(sorted.length * q)];
  console.log(
    `${name.padEnd(34)} ${String(sorted.length).padStart(6)} calls  mean ${mean.toFixed(2).padStart(8)} us  ` +
      `p50 ${at(0.5).toFixed(2).padStart(8)} us  p99 ${at(0.99).toFixed(2).padStart(8)} us`,
  );
}

const home = benchHome(0);
const host = await startBrowserHost({ home, bin: exe });
const url = host.url;
const { origin, searchParams } = new URL(url);
const token = searchParams.get('token');
const db = `sqlite:${path.join(home, 'bench.db')}`;

const call = hostCaller({ origin, token });

await call('sql.load', { db });
await call('sql.execute', {
  db,
  query: 'CREATE TABLE items (id TEXT PRIMARY KEY, title TEXT, status TEXT, updated_at TEXT)',
  values: [],
});
await call('sql.execute', {
  db,
  query: 'INSERT INTO items VALUES (?, ?, ?, ?)',
  values: ['item-1', 'First leaf', 'todo', '2026-01-01T00:00:00.000Z'],
});
const selectArgs = { db, query: 'SELECT * FROM items WHERE id = ?', values: ['item-1'] };

async function timed(fn) {
  const micros = [];
  for (let i = 0; i < calls; i++) {
    const start = performance.now();
    await fn();
    micros.push((performance.now() - start) * 1000);
  }
  return micros;
}

try {
  console.log(`Browser mode round trip (${calls} sequential calls each)`);
  summary('node fetch get_app_version', await timed(() => call('get_app_version', {})));
  summary('node fetch sql.select (one row)', await timed(() => call('sql.select', selectArgs)));

  const browser = await launchBenchBrowser();
  try {
    const page = await browser.newPage();
    // A bare page of ours: the app's own start-up calls would share the connection.
    await page.goto(`${origin}/bench-blank?token=${token}`);
    await page.evaluate(() => { document.documentElement.innerHTML = ''; });
    const inPage = (cmd, args) =>
      page.evaluate(
        async ({ cmd, args, token, calls }) => {
          const micros = [];
          for (let i = 0; i < calls; i++) {
            const start = performance.now();
            const res = await fetch('/ipc', {
              method: 'POST',
              headers: { 'Content-Type': 'application/json', 'X-Vantrel-Token': token },
              body: JSON.stringify({ cmd, args, label: 'main' }),
            });
            const body = await res.json();
            if ('error' in body) throw new Error(body.error);
            micros.push((performance.now() - start) * 1000);
          }
          return micros;
        },
        { cmd, args, token, calls },
      );
    summary('chromium fetch get_app_version', await inPage('get_app_version', {}));
    summary('chromium fetch sql.select (one row)', await inPage('sql.select', selectArgs));
  } finally {
    await browser.close();
  }

  const inprocess = path.join(path.dirname(path.dirname(exe)), 'bench/roundtrip_inprocess');
  if (existsSync(inprocess)) {
    console.log('');
    process.stdout.write(execFileSync(inprocess, [String(calls)]).toString());
  }
} finally {
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

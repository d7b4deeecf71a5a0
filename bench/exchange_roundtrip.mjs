#!/usr/bin/env node
// Full backup and restore of the large benchmark database (10,000 leafs in
// 50 branches, 30,000 comments, 20,000 tag links, ~40 MiB of bodies),
// driven through the Import / Export tab in headless Chromium against the
// host in browser mode: the time from the click to the status line for
// "Export All" and for "Yes, Restore Everything" (which also writes the
// backup taken before a restore, then replaces everything in one batch),
// the file's size and the host's peak memory. Goal: each under 30 s on an
// unloaded two-core machine, and the restored database holds every record
// again (the run fails otherwise).
//
// Usage: node bench/exchange_roundtrip.mjs [--leafs N]
//   VANTREL_BIN   host (default build/src/vantrel)
import { readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import path from 'node:path';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome, benchStorage } from './support/workspace.mjs';
import { hostCaller } from './support/hostCall.mjs';
import { launchBenchBrowser } from './support/browser.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--leafs');
const LEAFS = at >= 0 ? Number(args[at + 1]) : 10000;

const home = benchHome(LEAFS, { quiet: true });
const storage = benchStorage(home);
const backups = path.join(storage, 'backups');

const peakMiB = (pid) => Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;

const host = await startBrowserHost({ home });
const browser = await launchBenchBrowser();

const call = hostCaller(host);
const db = `sqlite:${path.join(storage, 'vantrel.db')}`;
const counts = async () => {
  const out = {};
  for (const table of ['clients', 'items', 'comments', 'item_tags', 'tags', 'templates']) {
    out[table] = (await call('sql.select', { db, query: `SELECT COUNT(*) AS n FROM ${table}`, values: [] }))[0].n;
  }
  return out;
};

try {
  const page = await (await browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
  await page.goto(host.url);
  await page.locator('[data-nav-id^="client-"]').first().waitFor({ timeout: 120_000 });
  await page.locator('[data-nav-id="settings"]').click();
  await page.locator('nav[aria-label="Settings"] button[data-tab="import-export"]').click();
  await page.getByTestId('saved-to').filter({ hasText: 'backups' }).waitFor();
  await page.waitForFunction(() => !document.querySelector('[data-testid="saved-to"]')?.textContent?.includes('…'));
  const before = await counts();

  let started = performance.now();
  await page.getByRole('button', { name: 'Export All' }).click();
  await page.getByTestId('export-status').filter({ hasText: 'Full backup saved' }).waitFor({ timeout: 600_000 });
  const exportMs = performance.now() - started;
  const [file] = readdirSync(backups).filter((f) => f.startsWith('Vantrel_FullBackup_'));
  const fileMiB = statSync(path.join(backups, file)).size / 2 ** 20;

  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.getByRole('button', { name: 'Choose File…' }).click()]);
  await chooser.setFiles(path.join(backups, file));
  await page.getByRole('button', { name: 'Yes, Restore Everything' }).click();
  started = performance.now();
  await page.getByTestId('import-status').waitFor({ timeout: 600_000 });
  const restoreMs = performance.now() - started;
  const status = await page.getByTestId('import-status').textContent();
  const after = await counts();

  console.log(`leafs ${LEAFS}, file ${fileMiB.toFixed(1)} MiB`);
  console.log(`Export All: ${(exportMs / 1000).toFixed(1)} s`);
  console.log(`restore (backup of the current data + one batch + reload): ${(restoreMs / 1000).toFixed(1)} s`);
  console.log(`host peak memory: ${peakMiB(host.child.pid).toFixed(0)} MiB`);
  console.log(`status: ${status}`);
  console.log(`records before ${JSON.stringify(before)}`);
  console.log(`records after  ${JSON.stringify(after)}`);
  if (JSON.stringify(before) !== JSON.stringify(after)) process.exitCode = 1;
} finally {
  await browser.close();
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

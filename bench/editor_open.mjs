#!/usr/bin/env node
// Opening a 1 MB note (text plus two pictures held as data addresses) in the
// note editor dialog and in an editor window, and typing at its end.
// Goals: under 300 ms to open, under 16 ms per keystroke.
//
// Usage: node bench/editor_open.mjs [--runs N] [--keys N] [--leafs N]
//   --leafs N     the note joins the generated workspace of N leafs
//                 (bench/data/generate.mjs) instead of the sample data
//   --phases      also prints, for each editor window, where its time went:
//                 scripts fetched, each host call (sent, answered), long
//                 tasks and the three moments, all from navigation start
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
//
// Open time, dialog: from the double-click on the leaf's row (one second after
// the row is drawn, once the window has settled); window: from navigation
// start of /editor?id= (page load, configuration, database reads, drawing).
// Each is taken to four moments (see WAIT_FOR_NOTE): the first screen of the
// note drawn (the goal's figure; in an editor window the read-only preview
// drawn before the editor has loaded counts), the editor's own first screen,
// the whole note built, and the editor accepting typing.
// Keystroke: from keydown to the first frame after the editor's text changed
// (this includes the editor's change report of the whole 1 MB document).
import { rmSync } from 'node:fs';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome } from './support/workspace.mjs';
import { hostCaller } from './support/hostCall.mjs';
import { launchBenchBrowser } from './support/browser.mjs';
import { bigNote } from './support/bigNote.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const RUNS = opt('runs', 5);
const KEYS = opt('keys', 40);
const LEAFS = opt('leafs', 0);
const PHASES = args.includes('--phases');

// --- host and browser ----------------------------------------------------------

const home = benchHome(LEAFS, { quiet: true });
const host = await startBrowserHost({ home });
const url = host.url;
const { origin, searchParams } = new URL(url);
const token = searchParams.get('token');
const call = hostCaller({ origin, token });

const browser = await launchBenchBrowser();

// In the page: resolves with performance.now() of four frames, each the
// first frame that begins after the moment it names:
// - first: the note's first paragraph is drawn, in the editor or in the
//   editor window's preview, and its scroll area is filled (or the whole note
//   is in) — the first screen of the note, readable;
// - editor: the same, in the editor itself;
// - whole: the note's last paragraph and both pictures are in the editor;
// - editable: the whole note is in and the editor accepts typing.
const MOMENTS = ['first', 'editor', 'whole', 'editable'];
const WAIT_FOR_NOTE = `
  new Promise((resolve) => {
    const MOMENTS = ${JSON.stringify(MOMENTS)};
    const times = {};
    const check = () => {
      const ed = document.querySelector('[data-testid="note-editor"]');
      const preview = document.querySelector('[data-testid="note-preview"]');
      const fills = (el) => !!el && (el.firstElementChild?.textContent ?? '').startsWith('Paragraph 1:') && el.offsetHeight >= el.parentElement.clientHeight + 200;
      const whole = ed && ed.querySelectorAll('img').length >= 2 && (ed.lastElementChild?.textContent ?? '').includes('very last line');
      const started = ed && (ed.firstElementChild?.textContent ?? '').startsWith('Paragraph 1:');
      const editor = started && (whole || fills(ed));
      const editable = whole && ed.isContentEditable && !ed.hasAttribute('aria-busy');
      const now = { first: editor || fills(preview), editor, whole, editable };
      const due = Object.keys(now).filter((k) => now[k] && times[k] === undefined);
      if (due.length) requestAnimationFrame(() => due.forEach((k) => (times[k] = performance.now())));
      if (MOMENTS.every((k) => times[k] !== undefined)) resolve(times);
      else requestAnimationFrame(check);
    };
    check();
  })`;

// In the page: types one key and resolves with the time from keydown to the frame after the change.
async function keystrokes(page, count) {
  await page.getByTestId('note-editor').click();
  await page.keyboard.press('Control+End');
  await page.evaluate(() => {
    const ed = document.querySelector('[data-testid="note-editor"]');
    window.__keyTimes = [];
    let start = 0;
    ed.addEventListener('keydown', () => (start = performance.now()), true);
    new MutationObserver(() => {
      if (!start) return;
      const t0 = start;
      start = 0;
      requestAnimationFrame(() => window.__keyTimes.push(performance.now() - t0));
    }).observe(ed, { subtree: true, childList: true, characterData: true });
  });
  for (let i = 0; i < count; i++) {
    await page.keyboard.press(i % 6 === 5 ? 'Space' : 'x');
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(100);
  return page.evaluate(() => window.__keyTimes);
}

// In the page, before its own scripts: every host call with the moments it
// was sent and answered, and the long tasks (window.__phases).
const PHASE_PROBE = `
  (() => {
    const phases = (window.__phases = { calls: [], long: [] });
    const send = window.fetch.bind(window);
    window.fetch = async (input, init) => {
      let cmd = null;
      try { cmd = JSON.parse(init && init.body).cmd; } catch {}
      const entry = cmd && { cmd, sent: performance.now() };
      if (entry) phases.calls.push(entry);
      const response = await send(input, init);
      if (entry) entry.answered = performance.now();
      return response;
    };
    try {
      new PerformanceObserver((l) => { for (const e of l.getEntries()) phases.long.push([e.startTime, e.duration]); })
        .observe({ type: 'longtask', buffered: true });
    } catch {}
  })();
`;
const ms0 = (v) => `${Math.round(v)}`;
function printPhases(run, p, times) {
  const scripts = p.scripts.map(([name, end]) => `${name} ${ms0(end)}`).join(', ');
  console.log(`window run ${run + 1}: DOMContentLoaded ${ms0(p.dcl)}; scripts fetched: ${scripts}`);
  console.log(`  host calls (sent→answered): ${p.calls.map((c) => `${c.cmd} ${ms0(c.sent)}→${ms0(c.answered)}`).join(', ')}`);
  console.log(`  long tasks (start+duration): ${p.long.map(([s, d]) => `${ms0(s)}+${ms0(d)}`).join(', ') || 'none'}`);
  console.log(`  first screen ${ms0(times.first)}, editor's first screen ${ms0(times.editor)}, whole ${ms0(times.whole)}, editable ${ms0(times.editable)}`);
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const p95 = (v) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * 0.95))];
const fmt = (v) => `median ${median(v).toFixed(1)} ms, p95 ${p95(v).toFixed(1)} ms, max ${Math.max(...v).toFixed(1)} ms`;

try {
  // Start-up creates the database with the sample data (or opens the
  // generated one); then the big leaf joins the branch shown first.
  const setup = await browser.newPage();
  await setup.goto(url);
  await setup.waitForFunction(() => document.documentElement.dataset.vantrelReady === 'true', null, { timeout: 60_000 });
  await setup.close();
  const dbPath = await call('get_database_path', { storageLocation: null });
  const db = await call('sql.load', { db: 'sqlite:' + dbPath });
  const [shown] = await call('sql.select', { db, query: 'SELECT id FROM clients ORDER BY rowid LIMIT 1', values: [] });
  const notes = bigNote();
  const now = new Date().toISOString();
  await call('sql.execute', {
    db,
    query: 'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
    values: ['item-big', shown.id, 'Big note', notes, now, now, 'none', 'type-1', null, '', 'none'],
  });
  console.log(`note: ${(notes.length / 1024 / 1024).toFixed(2)} MB, workspace: ${LEAFS ? `${LEAFS} leafs` : 'sample data'}`);

  const dialogOpen = Object.fromEntries(MOMENTS.map((k) => [k, []]));
  const windowOpen = Object.fromEntries(MOMENTS.map((k) => [k, []]));
  let dialogKeys = [];
  let windowKeys = [];
  for (let run = 0; run < RUNS; run++) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(url);
    const row = page.locator('[role="row"][data-leaf-id="item-big"]');
    await row.waitFor({ timeout: 60_000 });
    // Start-up work still under way (the dialog's own code loading, the first
    // reads) is no part of opening a note.
    await page.waitForTimeout(1000);
    const ms = await page.evaluate(`(async () => {
      const row = document.querySelector('[role="row"][data-leaf-id="item-big"]');
      const t0 = performance.now();
      row.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
      const times = await ${WAIT_FOR_NOTE};
      return Object.fromEntries(Object.entries(times).map(([k, v]) => [k, v - t0]));
    })()`);
    for (const k of MOMENTS) dialogOpen[k].push(ms[k]);
    if (run === 0) dialogKeys = await keystrokes(page, KEYS);
    await page.close();

    const win = await browser.newPage({ viewport: { width: 1000, height: 800 } });
    if (PHASES) await win.addInitScript(PHASE_PROBE);
    await win.goto(`${origin}/editor?id=item-big&token=${token}`);
    const times = await win.evaluate(WAIT_FOR_NOTE);
    for (const k of MOMENTS) windowOpen[k].push(times[k]);
    if (PHASES) {
      const p = await win.evaluate(() => ({
        ...window.__phases,
        dcl: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
        scripts: performance
          .getEntriesByType('resource')
          .filter((e) => /\.(js|css)$/.test(e.name))
          .map((e) => [e.name.split('/').pop().replace(/-[\w-]{8}\./, '.'), e.responseEnd]),
      }));
      printPhases(run, p, times);
    }
    if (run === 0) windowKeys = await keystrokes(win, KEYS);
    await win.close();
  }
  for (const [name, open] of [['dialog', dialogOpen], ['window', windowOpen]]) {
    console.log(`${name} first screen (${RUNS} runs): ${fmt(open.first)}`);
    console.log(`${name} editor's first screen (${RUNS} runs): ${fmt(open.editor)}`);
    console.log(`${name} whole note   (${RUNS} runs): ${fmt(open.whole)}`);
    console.log(`${name} editable     (${RUNS} runs): ${fmt(open.editable)}`);
  }
  console.log(`dialog keys   (${dialogKeys.length}): ${fmt(dialogKeys)}`);
  console.log(`window keys   (${windowKeys.length}): ${fmt(windowKeys)}`);
} finally {
  await browser.close();
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

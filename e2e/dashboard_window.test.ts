// A Dashboard with many follow-ups draws only the cards near the viewport,
// yet scrolling meets every card once, in its section and in order, against
// the real host in browser mode.
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

let host: RunningHost;
let browser: Browser;
let page: Page;
let db = '';

async function call<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return (await host.transport()(cmd, args)) as T;
}
const sql = (query: string, values: unknown[] = []) => call('sql.execute', { db, query, values });

function localDay(offset: number, hour: number): Date {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset, hour);
}

// Past due, then today, then later: each list in the order of its branch
// (newest change first), which is the order the Dashboard keeps.
const PAST = Array.from({ length: 150 }, (_, i) => `Past ${String(i).padStart(3, '0')}`);
const TODAY = ['Today A', 'Today B', 'Today C'];
const FUTURE = ['Future A', 'Future B'];

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
  await page.goto(host.url);
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
  const dbPath = await call<string>('get_database_path', { storageLocation: null });
  db = await call<string>('sql.load', { db: 'sqlite:' + dbPath });
  // Only our own follow-ups, all in the first branch.
  await sql('UPDATE items SET follow_up_date = NULL');
  const all: [string[], number][] = [
    [PAST, -3],
    [TODAY, 0],
    [FUTURE, 30],
  ];
  const newest = Date.now();
  let n = 0;
  for (const [titles, day] of all) {
    for (const title of titles) {
      const changed = new Date(newest - 1000 * n++).toISOString();
      await sql(
        'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
        [`item-dash-${n}`, 'client-1', title, '', changed, changed, 'none', 'type-1', localDay(day, 12).toISOString(), '', 'none'],
      );
    }
  }
  await page.reload();
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

it('draws a window of the cards and meets every card by scrolling, each in its section, in order', async () => {
  await page.getByTestId('sidebar').getByText('Dashboard', { exact: true }).first().click();
  await page.locator('[data-testid="dashboard-card"]').first().waitFor();
  expect(await page.locator('[data-testid="dashboard-card"]').count()).toBeLessThan(100);

  const met = await page.evaluate(async () => {
    const scroller = document.querySelector<HTMLElement>('[data-testid="dashboard"]')!;
    const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const seen: string[] = [];
    const heads: string[] = [];
    for (let top = 0; ; top += scroller.clientHeight / 2) {
      scroller.scrollTop = top;
      await frame();
      // Drawing follows the scroll: wait until a card covers the middle of the view.
      const view = scroller.getBoundingClientRect();
      for (let tries = 0; tries < 50 && !document.elementFromPoint(view.left + view.width / 2, view.top + view.height / 2)?.closest('[data-section]'); tries++) await frame();
      for (const card of scroller.querySelectorAll<HTMLElement>('[data-testid="dashboard-card"]')) {
        const r = card.getBoundingClientRect();
        if (r.bottom <= view.top || r.top >= view.bottom) continue;
        const entry = `${card.closest<HTMLElement>('[data-section]')!.dataset.section} ${card.querySelector('.truncate')?.textContent}`;
        if (!seen.includes(entry)) seen.push(entry);
      }
      for (const h of scroller.querySelectorAll('[data-section] h2')) {
        const head = `${h.textContent} ${h.nextElementSibling?.textContent}`;
        if (!heads.includes(head)) heads.push(head);
      }
      if (top + scroller.clientHeight >= scroller.scrollHeight) break;
    }
    return { seen, heads };
  });
  // Section heads are drawn as they come near, with the counts of whole sections.
  expect(met.heads).toEqual(['Past Due 150', 'Today 3', 'Future 2']);
  expect(met.seen).toEqual([...PAST.map((t) => `pastDue ${t}`), ...TODAY.map((t) => `today ${t}`), ...FUTURE.map((t) => `future ${t}`)]);
});

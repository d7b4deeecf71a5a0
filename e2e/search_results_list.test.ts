// The search results list with hundreds of matches, against the real host in
// browser mode: only the rows near the viewport are drawn, yet scrolling shows
// every result in ranked order with no blank space, and the group heads and
// the sidebar badges count every match.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

let host: RunningHost;
let browser: Browser;
let page: Page;

const text = (t: string) => ({ type: 'text', text: t, format: 0, detail: 0, mode: 'normal', style: '', version: 1 });
const doc = (words: string) =>
  JSON.stringify({ root: { type: 'root', children: [{ type: 'paragraph', children: [text(words)], direction: null, format: '', indent: 0, version: 1 }], direction: null, format: '', indent: 0, version: 1 } });

// Sample branches; the counts differ so that each badge is checked for its own number.
const BRANCHES = [
  { id: 'client-1', count: 150 },
  { id: 'client-2', count: 40 },
  { id: 'client-3', count: 210 },
];
const TOTAL = BRANCHES.reduce((n, b) => n + b.count, 0);

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  await page.goto(host.url);
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();

  const call = host.transport();
  const dbPath = await call('get_database_path', { storageLocation: null });
  const db = await call('sql.load', { db: 'sqlite:' + String(dbPath) });
  const statements = [];
  let n = 0;
  for (const b of BRANCHES) {
    for (let i = 0; i < b.count; i++, n++) {
      // Every third leaf matches in its notes too, every fifth in a comment: rows of several heights.
      const notes = n % 3 === 0 ? doc(`A quarry note ${n} with some words around the match so that the excerpt wraps over a line or two in the panel.`) : '';
      const at = new Date(Date.UTC(2025, 0, 1, 0, 0, n)).toISOString();
      statements.push({
        query:
          'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
        values: [`item-q${n}`, b.id, `Quarry ${n}`, notes, at, at, 'none', 'type-1', null, '', 'none'],
      });
      if (n % 5 === 0)
        statements.push({ query: 'INSERT INTO comments (id, item_id, text, timestamp) VALUES (?, ?, ?, ?)', values: [`comment-q${n}`, `item-q${n}`, `quarry comment ${n}`, at] });
    }
  }
  await call('sql.batch', { db, statements });
  await page.reload();
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('search results list', () => {
  it('draws a window of rows, scrolls through every result without gaps, and counts every match', async () => {
    await page.getByTestId('search-field').fill('quarry');
    const panel = page.getByTestId('search-results');
    await expect.poll(() => panel.locator('header p').textContent()).toBe(`${TOTAL} results found`);
    // The notes extracts arrive after the first search; then the leafs that
    // match in their notes too rank first (item-q0: title, notes and a comment).
    await expect.poll(() => panel.getByTestId('search-result').first().locator('mark').count()).toBe(3);

    // Every branch badge counts all its matches, drawn or not.
    for (const b of BRANCHES) {
      await expect.poll(() => page.locator(`[data-nav-id="${b.id}"] .rounded-full`).textContent()).toBe(String(b.count));
    }

    // A window of rows, not all of them.
    const drawn = await panel.getByTestId('search-result').count();
    expect(drawn).toBeGreaterThan(5);
    expect(drawn).toBeLessThan(60);

    // Scroll down a viewport at a time: every point of the viewport lies on a
    // drawn row, and the results appear in one unbroken ranked order.
    const seen: string[] = [];
    const heads = new Map<string, string>();
    for (let step = 0; step < 400; step++) {
      const view = await page.evaluate(async () => {
        const list = document.querySelector<HTMLElement>('[data-testid="search-result-list"]')!;
        // Two frames: the scroll is followed, then rows measured and drawn.
        for (let i = 0; i < 3; i++) await new Promise((r) => requestAnimationFrame(r));
        const box = list.getBoundingClientRect();
        const inner = list.firstElementChild!.getBoundingClientRect();
        const bottom = Math.min(box.bottom, inner.bottom - parseFloat(getComputedStyle(list.firstElementChild!).paddingBottom));
        const blank: number[] = [];
        for (let y = Math.max(box.top, inner.top) + 2; y < bottom - 2; y += 20) {
          const hit = document.elementFromPoint(box.left + box.width / 2, y);
          if (!hit?.closest('[data-row-key]')) blank.push(Math.round(y));
        }
        const ids = [...list.querySelectorAll<HTMLElement>('[data-testid="search-result"]')]
          .filter((el) => {
            const r = el.getBoundingClientRect();
            return r.bottom > box.top && r.top < box.bottom;
          })
          .map((el) => el.dataset.leafId!);
        const heads = [...list.querySelectorAll<HTMLElement>('[data-row-key^="branch:"]')].map((el) => [el.dataset.rowKey!.slice(7), el.textContent!]);
        const atEnd = list.scrollTop + list.clientHeight >= list.scrollHeight - 1;
        list.scrollTop += list.clientHeight * 0.75;
        return { blank, ids, heads, atEnd };
      });
      expect(view.blank, `blank points at step ${step}`).toEqual([]);
      for (const id of view.ids) if (!seen.includes(id)) seen.push(id);
      for (const [id, head] of view.heads) heads.set(id, head);
      if (view.atEnd) break;
    }
    const all = Array.from({ length: TOTAL }, (_, i) => `item-q${i}`);
    expect(all.filter((id) => !seen.includes(id))).toEqual([]);
    // Each branch is one run of rows under a head that counts all its results,
    // and within it the scores never rise (title 20, notes 15, a comment 10).
    const n = (id: string) => Number(id.slice('item-q'.length));
    const branchOf = (id: string) => {
      let i = n(id);
      for (const b of BRANCHES) {
        if (i < b.count) return b.id;
        i -= b.count;
      }
      throw new Error(id);
    };
    const score = (id: string) => 20 + (n(id) % 3 === 0 ? 15 : 0) + (n(id) % 5 === 0 ? 10 : 0);
    const runs: string[] = [];
    seen.forEach((id, i) => {
      if (i === 0 || branchOf(seen[i - 1]) !== branchOf(id)) runs.push(branchOf(id));
      else expect(score(id), `${seen[i - 1]} before ${id}`).toBeLessThanOrEqual(score(seen[i - 1]));
    });
    expect([...runs].sort()).toEqual(BRANCHES.map((b) => b.id).sort());
    for (const b of BRANCHES) expect(heads.get(b.id)).toContain(`(${b.count} items)`);

    await page.getByRole('button', { name: 'Clear search' }).click();
    await expect.poll(() => panel.count()).toBe(0);
    await expect.poll(() => page.locator('[data-nav-id="client-1"] .rounded-full').count()).toBe(0);
  });
});

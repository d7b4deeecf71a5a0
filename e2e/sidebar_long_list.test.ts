// A sidebar with sixty branches against the real host in browser mode. Outside
// edit mode the list draws only the rows in view: the rows it draws must
// stand where the whole list puts them, the scroll height must be the whole
// list's, the highlight must find the active row after a long jump, and a
// new branch at the far end must still get its focused rename field.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import { setTransport } from '@bridge/host';
import { createClient, initDatabase } from '../store';

let host: RunningHost;
let browser: Browser;
let page: Page;
const consoleErrors: string[] = [];
const BRANCHES = 60;

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  // The first page load writes the three sample branches; the rest are added here.
  const first = await browser.newPage();
  await first.goto(host.url);
  await first.waitForSelector('html[data-vantrel-ready="true"]');
  await first.close();
  setTransport(host.transport('main'), 'custom', 'main');
  await initDatabase(null);
  for (let i = 4; i <= BRANCHES; i++) await createClient({ id: `client-long-${i}`, name: `Branch ${String(i).padStart(2, '0')}`, leafs: [] });

  page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(e.message));
  await page.goto(host.url);
  await page.waitForSelector('html[data-vantrel-ready="true"]');
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

interface ListState {
  scrollTop: number;
  clientHeight: number;
  scrollHeight: number;
  /** Drawn rows: name and top within the scrolled content. */
  rows: { name: string; top: number; height: number }[];
}

const listState = () =>
  page.evaluate((): ListState => {
    const list = document.querySelector<HTMLElement>('[data-testid="branch-list"]')!;
    const listTop = list.getBoundingClientRect().top;
    return {
      scrollTop: list.scrollTop,
      clientHeight: list.clientHeight,
      scrollHeight: list.scrollHeight,
      rows: [...list.querySelectorAll<HTMLElement>('[data-testid="branch-row"]')].map((row) => {
        const rect = row.getBoundingClientRect();
        return { name: row.dataset.branchName!, top: rect.top - listTop + list.scrollTop, height: rect.height };
      }),
    };
  });

/** Scrolls the list to `top` and waits until the rows it draws cover the view. */
async function scrollListTo(top: number): Promise<ListState> {
  await page.evaluate((y) => {
    document.querySelector<HTMLElement>('[data-testid="branch-list"]')!.scrollTop = y;
  }, top);
  let state = await listState();
  await expect
    .poll(async () => {
      state = await listState();
      const drawnTop = Math.min(...state.rows.map((r) => r.top));
      const drawnBottom = Math.max(...state.rows.map((r) => r.top + r.height));
      // The list pads its first row by 2 pixels.
      return drawnTop <= state.scrollTop + 2 && drawnBottom >= Math.min(state.scrollHeight - 2, state.scrollTop + state.clientHeight);
    })
    .toBe(true);
  return state;
}

describe('a long branch list', () => {
  it('draws only the rows in view, each where the whole list has it, with the whole list scroll height', async () => {
    // Edit mode draws every row: the reference geometry.
    await page.getByRole('button', { name: 'Edit branches' }).click();
    await expect.poll(async () => (await listState()).rows.length).toBe(BRANCHES);
    const whole = await listState();
    const topOf = new Map(whole.rows.map((r) => [r.name, r.top]));
    await page.getByRole('button', { name: 'Done editing' }).click();
    await expect.poll(async () => (await listState()).rows.length).toBeLessThan(BRANCHES);

    for (const at of [0, 333, 1000, whole.scrollHeight]) {
      const state = await scrollListTo(at);
      expect(state.scrollHeight, `scroll height at ${at}`).toBe(whole.scrollHeight);
      expect(state.rows.length, `rows drawn at ${at}`).toBeLessThan(BRANCHES);
      for (const row of state.rows) expect(row.top, `${row.name} at ${at}`).toBeCloseTo(topOf.get(row.name)!, 0);
    }
    await scrollListTo(0);
  });

  it('puts the highlight on the active branch when a long jump brings its row into view', async () => {
    const target = 'Branch 50';
    const row = page.locator(`[data-testid="branch-row"][data-branch-name="${target}"]`);
    await scrollListTo(100_000);
    await row.click();
    await page.getByRole('heading', { name: target }).waitFor();

    const highlight = () =>
      page.evaluate((name) => {
        const box = document.querySelector<HTMLElement>('[data-testid="nav-highlight"]')!;
        const active = document.querySelector<HTMLElement>(`[data-testid="branch-row"][data-branch-name="${name}"]`);
        const b = box.getBoundingClientRect();
        const r = active?.getBoundingClientRect();
        return { opacity: Number(getComputedStyle(box).opacity), offBy: r ? Math.abs(b.top - r.top) + Math.abs(b.height - r.height) : null };
      }, target);

    await expect.poll(async () => (await highlight()).offBy).toBeLessThan(1);
    // Far away the row is not drawn and the box fades out...
    await scrollListTo(0);
    await expect.poll(async () => (await highlight()).opacity).toBe(0);
    // ...and one jump straight back brings both again, without another scroll.
    await scrollListTo(100_000);
    await expect.poll(highlight).toEqual({ opacity: 1, offBy: expect.any(Number) });
    expect((await highlight()).offBy).toBeLessThan(1);
  });

  it('gives a new branch at the end of the list a focused rename field in view', async () => {
    await scrollListTo(0);
    await page.getByRole('button', { name: 'Create new branch' }).click();
    const field = page.getByRole('textbox', { name: 'Branch name' });
    await expect(field.inputValue()).resolves.toBe('New Branch');
    await expect(page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).resolves.toBe('Branch name');
    const inView = await page.evaluate(() => {
      const list = document.querySelector<HTMLElement>('[data-testid="branch-list"]')!.getBoundingClientRect();
      const input = document.activeElement!.getBoundingClientRect();
      return input.top >= list.top && input.bottom <= list.bottom;
    });
    expect(inView).toBe(true);
    await field.fill('Last of all');
    await field.press('Enter');
    await page.getByRole('heading', { name: 'Last of all' }).waitFor();
    const state = await listState();
    expect(state.rows.at(-1)?.name).toBe('Last of all');
    expect(state.rows.length).toBeLessThan(BRANCHES + 1);
  });

  it('logged no errors on the way', () => {
    expect(consoleErrors).toEqual([]);
  });
});

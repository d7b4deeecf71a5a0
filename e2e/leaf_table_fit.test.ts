// The leaf tables in small windows: from 800 x 600 up the Status column stays
// in view (title and tags give way first; a table that still cannot fit
// scrolls sideways under a pinned Status column), the Tags cell shows whole
// pills (as wide as the hidden copy they were measured in) and a "+N" pill
// for the rest, and a cut Branch pill ends in an ellipsis. (Headless Chromium
// draws no scroll bars: the drawn bar is checked in the native window by
// tests/smoke/table_scroll_bar_smoke.sh.)
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import { setTransport } from '@bridge/host';
import { addTagToItem, createTag, initDatabase, updateClientName } from '../store';

let host: RunningHost;
let browser: Browser;

const TAGS = ['Quarterly-review', 'Customer', 'Design', 'Backend', 'Escalation'];

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  // The first page load writes the sample notes; then one leaf gets many tags
  // and its branch a long name.
  const page = await browser.newPage();
  await page.goto(host.url);
  await page.locator('[role="row"][data-leaf-id]').first().waitFor();
  await page.close();
  setTransport(host.transport('main'), 'custom', 'main');
  await initDatabase(null);
  for (const [i, name] of TAGS.entries()) {
    await createTag({ id: `tag-fit-${i}`, name });
    await addTagToItem('item-1', `tag-fit-${i}`);
  }
  await updateClientName('client-1', 'Getting Started with a rather long branch name');
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

async function show(width: number, height: number, view: 'branch' | 'all'): Promise<Page> {
  const page = await (await browser.newContext({ viewport: { width, height } })).newPage();
  await page.goto(host.url);
  await page.locator('[role="row"][data-leaf-id]').first().waitFor();
  if (view === 'all') {
    await page.getByText('All Leafs', { exact: true }).first().click();
    await page.getByText('Branch', { exact: true }).first().waitFor();
  }
  await page.locator('[role="row"][data-leaf-id="item-1"]').waitFor();
  return page;
}

/** Geometry of the table's scroll area, its Status header and the many-tag row's Tags cell. */
const measure = (page: Page) =>
  page.evaluate(() => {
    const table = document.querySelector('[role="table"]')!;
    const scroller = table.parentElement!;
    const area = scroller.getBoundingClientRect();
    const header = table.querySelector('[role="row"]')!;
    const headers = Array.from(header.children) as HTMLElement[];
    const status = headers.find((h) => h.textContent?.includes('Status'))!.getBoundingClientRect();
    const tagsIndex = headers.findIndex((h) => h.textContent?.includes('Tags'));
    const row = document.querySelector('[role="row"][data-leaf-id="item-1"]')!;
    const cells = Array.from(row.querySelectorAll('[role="cell"]')) as HTMLElement[];
    const tagCell = cells[tagsIndex].getBoundingClientRect();
    const pills = Array.from(cells[tagsIndex].querySelectorAll(':scope > span > span:not([aria-hidden])')) as HTMLElement[];
    // The hidden copy the cell measures its pills in, one per tag, then "+N".
    const ruler = Array.from(cells[tagsIndex].querySelector(':scope > span > span[aria-hidden]')!.children) as HTMLElement[];
    const branchIndex = headers.findIndex((h) => h.textContent?.includes('Branch'));
    const branchPill = branchIndex >= 0 ? (cells[branchIndex].firstElementChild as HTMLElement) : null;
    return {
      areaRight: area.left + scroller.clientWidth,
      statusRight: status.right,
      scrollsSideways: scroller.scrollWidth > scroller.clientWidth,
      tagCellRight: tagCell.right,
      pills: pills.map((p) => ({
        text: p.textContent ?? '',
        right: p.getBoundingClientRect().right,
        cut: p.scrollWidth > p.clientWidth + 1,
        width: p.getBoundingClientRect().width,
      })),
      rulerWidths: ruler.map((p) => p.getBoundingClientRect().width),
      branchPill: branchPill && {
        cut: branchPill.scrollWidth > branchPill.clientWidth + 1,
        display: getComputedStyle(branchPill).display,
        overflow: getComputedStyle(branchPill).textOverflow,
      },
    };
  });

describe('leaf tables in small windows', () => {
  it.each([
    [800, 600, 'branch'],
    [1000, 700, 'branch'],
    [1000, 700, 'all'],
    [800, 600, 'all'],
    [1600, 900, 'branch'],
  ] as const)('%i x %i, %s view: Status in view; whole tag pills and +N', async (w, h, view) => {
    const page = await show(w, h, view);
    const m = await measure(page);
    expect(m.statusRight).toBeLessThanOrEqual(m.areaRight + 0.5);
    // The branch view fits from 800 px up; All Leafs may scroll at 800.
    if (view === 'branch') expect(m.scrollsSideways).toBe(false);

    const more = m.pills.filter((p) => /^\+\d+$/.test(p.text));
    const tags = m.pills.filter((p) => !/^\+\d+$/.test(p.text));
    expect(tags.length).toBeGreaterThan(0);
    // Counting the "+N": every tag of the leaf is accounted for (Important is the sample tag).
    const hidden = more.length ? Number(more[0].text.slice(1)) : 0;
    expect(tags.length + hidden).toBe(TAGS.length + 1);
    for (const [i, pill] of m.pills.entries()) {
      expect(pill.right).toBeLessThanOrEqual(m.tagCellRight + 0.5);
      // Only a first pill wider than the whole column may be shortened.
      if (i > 0) expect(pill.cut).toBe(false);
    }
    // What is measured is what is drawn: every whole tag pill has the width
    // of its copy (a wide window shows more than the first, shortened one).
    if (w >= 1600) expect(tags.length).toBeGreaterThan(1);
    for (const [i, pill] of tags.entries()) if (i > 0) expect(pill.width).toBeCloseTo(m.rulerWidths[i], 1);
    if (m.branchPill?.cut) {
      expect(m.branchPill.overflow).toBe('ellipsis');
      expect(m.branchPill.display).not.toMatch(/flex/);
    }
    await page.context().close();
  });
});

// Leaf tables and quick actions against the real host in browser mode: every
// change made through the main window must still be there after a reload.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

const SHOTS = process.env.VANTREL_SCREENSHOTS ?? path.resolve(__dirname, '../build-screenshots');

let host: RunningHost;
let browser: Browser;
let page: Page;
const consoleErrors: string[] = [];

const rows = () => page.locator('[role="row"][data-leaf-id]');
const rowByTitle = (title: string) =>
  rows().filter({ has: page.locator('[role="cell"]:first-child', { hasText: new RegExp(`^${escape(title)}$`) }) });

function escape(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/** Titles of the rows in table order, with the texts of the other cells. */
async function table(): Promise<string[][]> {
  return page.$$eval('[role="row"][data-leaf-id]', (els) =>
    els.map((r) => Array.from(r.querySelectorAll('[role="cell"]')).map((c) => (c.textContent ?? '').trim())),
  );
}

async function titles(): Promise<string[]> {
  return (await table()).map((cells) => cells[0]);
}

async function cellsOf(title: string): Promise<string[]> {
  const hit = (await table()).filter((cells) => cells[0] === title);
  expect(hit, `one row titled ${title}`).toHaveLength(1);
  return hit[0];
}

/** Reads the database file the page writes to, through the host's own SQL service. */
async function sql<T = Record<string, unknown>>(query: string, values: unknown[] = []): Promise<T[]> {
  const send = host.transport('main');
  const dbPath = (await send('get_database_path', { storageLocation: null })) as string;
  return (await send('sql.select', { db: `sqlite:${dbPath}`, query, values })) as T[];
}

async function openBranchView(): Promise<void> {
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
  await rows().first().waitFor();
}

async function reload(): Promise<void> {
  await page.reload();
  await openBranchView();
}

async function menu(title: string, ...path: string[]): Promise<void> {
  await rowByTitle(title).click({ button: 'right' });
  for (const [i, name] of path.entries()) {
    const item = page.getByRole('menuitem', { name, exact: true });
    if (i < path.length - 1) await item.hover();
    await item.click();
  }
}

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.on('console', (msg) => {
    if (msg.type() === 'error') consoleErrors.push(msg.text());
  });
  await page.goto(host.url);
  await openBranchView();
  mkdirSync(SHOTS, { recursive: true });
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('branch view', () => {
  it('shows the sample leafs with their type, priority, follow-up and status cells', async () => {
    const welcome = await cellsOf('Welcome to Vantrel v1.0.0');
    // Title, Type, Priority, Tags, Follow Up, Updated, Status
    expect(welcome[1]).toBe('Documentation');
    expect(welcome[2]).toBe('High');
    expect(welcome[3]).toBe('Important');
    expect(welcome[4]).toMatch(/^[A-Z][a-z]{2} \d{2}, \d{4}Morgan Ashdale$/);
    expect(welcome[5]).toMatch(/^[A-Z][a-z]{2} \d{2}$/);
    expect(welcome[6]).toBe('None');
    await page.screenshot({ path: path.join(SHOTS, 'branch-view-light.png') });
  });

  it('"+ Leaf" creates an Untitled leaf that survives a reload', async () => {
    await page.getByRole('button', { name: '+ Leaf', exact: true }).click();
    await rowByTitle('Untitled').waitFor();
    await page.keyboard.press('Escape'); // the note editor dialog opens on the new leaf
    await reload();
    const untitled = await cellsOf('Untitled');
    expect(untitled.slice(1)).toEqual(['None', '-', '-', '-', untitled[5], 'None']);
  });

  it('duplicates with the copy numbering and keeps the copies after a reload', async () => {
    await menu('Support Vantrel', 'Duplicate');
    await rowByTitle('Support Vantrel - copy').waitFor();
    // The plain form is not checked against existing titles.
    await menu('Support Vantrel', 'Duplicate');
    await expect.poll(async () => (await titles()).filter((t) => t === 'Support Vantrel - copy').length).toBe(2);
    await menu('Welcome to Vantrel v1.0.0', 'Duplicate');
    await menu('Welcome to Vantrel v1.0.0 - copy', 'Duplicate');
    await rowByTitle('Welcome to Vantrel v1.0.0 - copy (1)').waitFor();
    await menu('Welcome to Vantrel v1.0.0 - copy', 'Duplicate');
    await rowByTitle('Welcome to Vantrel v1.0.0 - copy (2)').waitFor();
    await reload();
    const all = await titles();
    expect(all.filter((t) => t === 'Support Vantrel - copy')).toHaveLength(2);
    expect(all).toEqual(
      expect.arrayContaining([
        'Welcome to Vantrel v1.0.0 - copy',
        'Welcome to Vantrel v1.0.0 - copy (1)',
        'Welcome to Vantrel v1.0.0 - copy (2)',
      ]),
    );
    // The copy keeps type, priority, tags and follow-up contact of its original.
    const copy = await cellsOf('Welcome to Vantrel v1.0.0 - copy (2)');
    expect(copy.slice(1, 5)).toEqual((await cellsOf('Welcome to Vantrel v1.0.0')).slice(1, 5));
    // Notes and tag links are copied, comments are not.
    const [original] = await sql<{ notes: string }>('SELECT notes FROM items WHERE id = ?', ['item-1']);
    const copies = await sql<{ id: string; notes: string; tags: number; comments: number }>(
      `SELECT i.id, i.notes,
              (SELECT COUNT(*) FROM item_tags t WHERE t.item_id = i.id) AS tags,
              (SELECT COUNT(*) FROM comments c WHERE c.item_id = i.id) AS comments
         FROM items i WHERE i.title LIKE 'Welcome to Vantrel v1.0.0 - copy%'`,
    );
    expect(copies).toHaveLength(3);
    for (const c of copies) expect([c.notes.length > 0, c.notes === original.notes, c.tags, c.comments]).toEqual([true, true, 1, 0]);
  });

  it('marks complete, changes status and priority from the context menu', async () => {
    await menu('Support Vantrel', 'Mark as complete');
    await expect.poll(async () => (await cellsOf('Support Vantrel'))[6]).toBe('Complete');
    await menu('Welcome to Vantrel v1.0.0', 'Change status', 'On Hold');
    await expect.poll(async () => (await cellsOf('Welcome to Vantrel v1.0.0'))[6]).toBe('On Hold');
    await menu('Welcome to Vantrel v1.0.0', 'Set priority', 'Priority');
    await expect.poll(async () => (await cellsOf('Welcome to Vantrel v1.0.0'))[2]).toBe('Priority');
    await menu('Untitled', 'Set priority', 'None');
    await reload();
    expect((await cellsOf('Support Vantrel'))[6]).toBe('Complete');
    // Marking an already complete leaf complete still writes a new updated time.
    const updatedAt = async () =>
      (await sql<{ updated_at: string }>('SELECT updated_at FROM items WHERE id = ?', ['item-2']))[0].updated_at;
    const before = await updatedAt();
    await menu('Support Vantrel', 'Mark as complete');
    await expect.poll(updatedAt).not.toBe(before);
    const welcome = await cellsOf('Welcome to Vantrel v1.0.0');
    expect([welcome[2], welcome[6]]).toEqual(['Priority', 'On Hold']);
  });

  it('sets and clears a follow-up date; Escape and the backdrop change nothing', async () => {
    await menu('Untitled', 'Set follow-up date');
    const dialog = page.getByRole('dialog', { name: 'Set Follow-up Date' });
    const field = dialog.getByLabel('Follow-up date');
    await expect.poll(() => field.evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await field.inputValue()).toBe('');
    await field.fill('2025-03-05');
    await page.screenshot({ path: path.join(SHOTS, 'follow-up-dialog-light.png') });
    await dialog.getByRole('button', { name: 'Set date' }).click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(async () => (await cellsOf('Untitled'))[4]).toBe('Mar 05, 2025');
    await reload();
    expect((await cellsOf('Untitled'))[4]).toBe('Mar 05, 2025');

    // The dialog opens on the stored day; Escape in the field keeps it.
    await menu('Untitled', 'Set follow-up date');
    expect(await field.inputValue()).toBe('2025-03-05');
    await field.fill('2025-04-01');
    await field.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    // A press on the dimmed layer closes it the same way.
    await menu('Untitled', 'Set follow-up date');
    await field.fill('2025-04-01');
    await page.mouse.click(10, 10);
    await dialog.waitFor({ state: 'detached' });
    expect((await cellsOf('Untitled'))[4]).toBe('Mar 05, 2025');

    await menu('Untitled', 'Set follow-up date');
    await dialog.getByRole('button', { name: 'Clear date' }).click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(async () => (await cellsOf('Untitled'))[4]).toBe('-');
    await reload();
    expect((await cellsOf('Untitled'))[4]).toBe('-');
  });

  it('sorts by a header click and deletes from the context menu', async () => {
    await page.getByRole('button', { name: 'Title' }).click();
    const sorted = await titles();
    expect(sorted).toEqual([...sorted].sort((a, b) => a.localeCompare(b)));
    expect(await page.getByRole('columnheader', { name: 'Title' }).getAttribute('aria-sort')).toBe('ascending');
    await page.getByRole('button', { name: 'Title' }).click();
    expect(await titles()).toEqual([...sorted].reverse());

    const before = (await titles()).length;
    await menu('Welcome to Vantrel v1.0.0 - copy (2)', 'Delete');
    await expect.poll(async () => (await titles()).length).toBe(before - 1);
    await reload();
    expect((await titles()).length).toBe(before - 1);
    expect(await titles()).not.toContain('Welcome to Vantrel v1.0.0 - copy (2)');
  });

  it('selects a row with a click and draws the tables in the dark theme', async () => {
    await rowByTitle('Welcome to Vantrel v1.0.0').click();
    expect(await rowByTitle('Welcome to Vantrel v1.0.0').getAttribute('aria-selected')).toBe('true');
    await page.evaluate(() => document.documentElement.classList.add('dark'));
    await page.screenshot({ path: path.join(SHOTS, 'branch-view-dark.png') });
    await rowByTitle('Untitled').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Change status' }).hover();
    await page.getByRole('menuitem', { name: 'On Hold' }).waitFor();
    await page.screenshot({ path: path.join(SHOTS, 'context-menu-dark.png') });
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await menu('Untitled', 'Set follow-up date');
    const dialog = page.getByRole('dialog', { name: 'Set Follow-up Date' });
    await dialog.waitFor();
    await page.screenshot({ path: path.join(SHOTS, 'follow-up-dialog-dark.png') });
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    await page.evaluate(() => document.documentElement.classList.remove('dark'));
  });
});

describe('All Leafs view', () => {
  it('lists every leaf with its branch, has its own sort and offers no Duplicate', async () => {
    await page.getByText('All Leafs', { exact: true }).first().click();
    await page.getByRole('heading', { name: 'All Leafs' }).waitFor();
    const count = (await table()).length;
    await page.getByText(`(${count} items)`).waitFor();
    expect((await cellsOf('Support Vantrel'))[1]).toBe('Getting Started');
    expect(await page.getByRole('columnheader', { name: 'Updated' }).getAttribute('aria-sort')).toBe('descending');
    await page.screenshot({ path: path.join(SHOTS, 'all-leafs-light.png') });
    await page.evaluate(() => document.documentElement.classList.add('dark'));
    await page.screenshot({ path: path.join(SHOTS, 'all-leafs-dark.png') });
    await page.evaluate(() => document.documentElement.classList.remove('dark'));

    await rowByTitle('Support Vantrel').click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Mark as complete' }).waitFor();
    expect(await page.getByRole('menuitem', { name: 'Duplicate' }).count()).toBe(0);
    expect(await page.getByRole('menuitem', { name: 'Set follow-up date' }).count()).toBe(0);
    // In browser mode the host's editor window is a tab named after the leaf.
    const opened = page.context().waitForEvent('page');
    await page.getByRole('menuitem', { name: 'Open in separate window' }).click();
    const editor = await opened;
    expect(editor.url()).toContain('/editor?id=item-2');
    await editor.close();
  });

  it('logged no failures along the way', () => {
    expect(consoleErrors.filter((e) => e.startsWith('Failed to'))).toEqual([]);
  });
});

describe('failed writes', () => {
  it('leave the table as it was and log the failure', async () => {
    await page.getByText('Personal', { exact: true }).first().click();
    await page.getByRole('heading', { name: 'Personal' }).waitFor();
    await page.getByRole('button', { name: '+ Leaf', exact: true }).click();
    await rowByTitle('Untitled').waitFor();
    await page.keyboard.press('Escape');
    // Another window removes the branch behind this window's back.
    const send = host.transport('main');
    const dbPath = (await send('get_database_path', { storageLocation: null })) as string;
    await send('sql.execute', { db: `sqlite:${dbPath}`, query: "DELETE FROM clients WHERE id = 'client-2'", values: [] });

    consoleErrors.length = 0;
    await menu('Untitled', 'Duplicate');
    await expect.poll(() => consoleErrors.some((e) => e.startsWith('Failed to duplicate item:'))).toBe(true);
    await page.getByRole('button', { name: '+ Leaf', exact: true }).click();
    await expect.poll(() => consoleErrors.some((e) => e.startsWith('Failed to create item:'))).toBe(true);
    expect(await titles()).toEqual(['Untitled']);
  });
});

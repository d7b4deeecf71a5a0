// Leaf references against the real host: the "{{" picker and the search
// dialog insert references, a reference follows the other leaf, and its menu
// writes the other leaf without touching the edited document. Also mentions.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import type { RunningHost } from './support/host';
import { openLeafInWindow, startOnSamples } from './support/editorWindow';
import { createItem, getDatabase, getItem, updateItemWithNotes } from '../store';

let host: RunningHost;
let browser: Browser;
let context: BrowserContext;
let BRANCH = '';
const consoleErrors: string[] = [];
const SAVED = { timeout: 10_000 };
const EMPTY = '{"root":{"children":[{"children":[],"direction":null,"format":"","indent":0,"type":"paragraph","version":1,"textFormat":0,"textStyle":""}],"direction":null,"format":"","indent":0,"type":"root","version":1}}';

// Titles with "bud" in any case, and one without; of those with it, Old BUDGET changed last.
const OTHERS: [string, string, number][] = [
  ['ref-budget', 'Budget 2025', 3],
  ['ref-rosebud', 'Rosebud planting', 4],
  ['ref-old', 'Old BUDGET draft', 2],
  ['ref-grocery', 'Groceries', 5],
];

async function addLeaf(id: string, title: string, minutesAgo: number, status = 'none'): Promise<void> {
  const model = (await getItem('item-1'))!;
  const at = new Date(Date.now() - minutesAgo * 60_000);
  await createItem(BRANCH, { ...model, id, title, status, notes: EMPTY, tags: [], comments: [], followUpDate: null, createdAt: at, updatedAt: at });
}

const openEditor = async (id: string): Promise<Page> => (await openLeafInWindow(context, host, id, consoleErrors)).page;

beforeAll(async () => {
  ({ host, browser } = await startOnSamples());
  context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  const rows = await (await getDatabase()).select<{ client_id: string }>('SELECT client_id FROM items WHERE id = ?', ['item-1']);
  BRANCH = rows[0].client_id;
  for (const [id, title, ago] of OTHERS) await addLeaf(id, title, ago, 'on-hold');
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
  expect(consoleErrors).toEqual([]);
});

describe('inserting a reference', () => {
  it('"{{bud" lists only matching titles, newest change first, and the chosen field becomes a chip', async () => {
    await addLeaf('ref-edit-1', 'Edited by typing', 60);
    const page = await openEditor('ref-edit-1');
    await page.keyboard.type('See {{bud');
    const menu = page.getByRole('listbox', { name: 'Notes to reference' });
    await menu.waitFor();
    await expect.poll(() => menu.getByRole('option').allTextContents()).toEqual([
      'Old BUDGET draftOn-hold',
      'Budget 2025On-hold',
      'Rosebud plantingOn-hold',
    ]);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const chooser = page.getByRole('dialog', { name: 'Insert reference' });
    await chooser.waitFor();
    expect(await chooser.getByRole('option').allTextContents()).toEqual([
      '▤Note CardFull card with all details',
      'Status',
      'Priority',
      'Title',
      'Follow-up Date',
      'Last Comment',
      'All Comments',
      'Tags',
      'Type',
      'Updated',
    ]);
    await page.waitForTimeout(100);
    await page.keyboard.press('ArrowUp'); // wraps to the last row
    await page.keyboard.press('Tab'); // and back to the card
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await chooser.waitFor({ state: 'detached' });
    const chip = page.locator('[data-leaf-reference="chip"]');
    await expect.poll(() => chip.textContent()).toBe('On Hold');
    expect(await page.getByTestId('note-editor').textContent()).toBe('See On Hold');

    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await expect
      .poll(async () => JSON.parse((await getItem('ref-edit-1'))!.notes).root.children[0].children.map((n: { type: string }) => n.type), SAVED)
      .toEqual(['text', 'leaf-reference']);
    const stored = JSON.parse((await getItem('ref-edit-1'))!.notes).root.children[0].children[1];
    expect(stored).toEqual({ leafId: 'ref-budget', field: 'status', type: 'leaf-reference', version: 1 });
    await page.close();
  });

  it('the "Reference Note" command opens the search; a card shows the chosen leaf', async () => {
    await addLeaf('ref-edit-2', 'Edited from the search', 60);
    const page = await openEditor('ref-edit-2');
    await page.keyboard.type('/reference');
    await page.getByRole('listbox', { name: 'Commands' }).getByRole('option', { name: 'Reference Note' }).waitFor();
    await page.keyboard.press('Enter');
    const search = page.getByRole('textbox', { name: 'Search notes' });
    await expect.poll(() => search.evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.type('nothing like this');
    await page.getByText('No notes found').waitFor();
    await search.fill('groc');
    await page.keyboard.press('Enter');
    const chooser = page.getByRole('dialog', { name: 'Insert reference' });
    await chooser.waitFor();
    await page.waitForTimeout(100);
    await page.keyboard.press('Enter');
    const card = page.locator('[data-leaf-reference="card"]');
    await expect.poll(() => card.textContent()).toContain('Groceries');
    expect(await card.textContent()).toContain('On Hold · Documentation · High');
    await page.close();
  });
});

describe('a reference and the other leaf', () => {
  it('"Mark as complete" writes the other leaf with a new updated time; the chip follows, the document stays', async () => {
    await addLeaf('ref-target', 'Status target', 30, 'planned');
    await addLeaf('ref-edit-3', 'Holds a status chip', 60);
    const page = await openEditor('ref-edit-3');
    await page.keyboard.type('{{Status tar');
    await page.getByRole('listbox', { name: 'Notes to reference' }).getByRole('option').first().waitFor();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Insert reference' }).waitFor();
    await page.waitForTimeout(100);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const chip = page.locator('[data-leaf-reference="chip"]');
    await expect.poll(() => chip.textContent()).toBe('Planned');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await expect.poll(async () => (await getItem('ref-edit-3'))!.notes, SAVED).toContain('ref-target');
    const document = (await getItem('ref-edit-3'))!.notes;
    const before = (await getItem('ref-target'))!;

    await chip.hover();
    const hover = page.getByRole('tooltip');
    await hover.waitFor();
    expect(await hover.textContent()).toMatch(/^Status targetStatusStatusPlannedPriorityHighTypeDocumentation.*Comments0Updated/);
    await chip.click({ button: 'right' });
    const menu = page.getByRole('menu', { name: 'Reference' });
    await menu.waitFor();
    expect(await menu.getByRole('menuitem').allTextContents()).toEqual([
      'Status target',
      'Open in separate window',
      'Mark as complete',
      'Change status',
      'Set priority',
      'Set follow-up date',
    ]);
    expect(await menu.getByRole('separator').count()).toBe(4);
    await menu.getByRole('menuitem', { name: 'Mark as complete' }).click();
    await expect.poll(() => chip.textContent()).toBe('Complete');
    const after = (await getItem('ref-target'))!;
    expect(after.status).toBe('complete');
    expect(after.updatedAt.getTime()).toBeGreaterThan(before.updatedAt.getTime());
    expect(after.notes).toBe(before.notes);

    await chip.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Set priority' }).hover();
    await page.getByRole('menuitem', { name: 'High' }).click();
    await expect.poll(async () => (await getItem('ref-target'))!.priority).toBe('high');
    expect((await getItem('ref-target'))!.status).toBe('complete');

    await chip.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Set follow-up date' }).click();
    const dialog = page.getByRole('dialog', { name: 'Set Follow-up Date' });
    await dialog.getByLabel('Follow-up date').fill('2026-03-09');
    await dialog.getByRole('button', { name: 'Set date' }).click();
    await expect.poll(async () => (await getItem('ref-target'))!.followUpDate?.getTime()).toBe(new Date(2026, 2, 9).getTime());

    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await page.waitForTimeout(300);
    expect((await getItem('ref-edit-3'))!.notes).toBe(document);
    await page.close();
  });
});

describe('references in the note editor dialog', () => {
  it('a chip follows a change made from its menu, and the dialog stays open', async () => {
    await addLeaf('ref-dialog-target', 'Dialog target', 20, 'backlog');
    await addLeaf('ref-dialog', 'Dialog with a chip', 10);
    const holder = (await getItem('ref-dialog'))!;
    const chipBody = EMPTY.replace('"children":[],', '"children":[{"leafId":"ref-dialog-target","field":"status","type":"leaf-reference","version":1}],');
    await updateItemWithNotes({ ...holder, notes: chipBody });
    const page = await context.newPage();
    page.on('console', (msg) => {
      if (msg.type() === 'error') consoleErrors.push(msg.text());
    });
    await page.goto(host.url);
    await page.locator('[role="row"][data-leaf-id]').filter({ hasText: 'Dialog with a chip' }).first().dblclick();
    const dialog = page.getByRole('dialog', { name: 'Edit Note' });
    const chip = dialog.locator('[data-leaf-reference="chip"]');
    await expect.poll(() => chip.textContent()).toBe('Backlog');
    await chip.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Change status' }).hover();
    await page.getByRole('menuitem', { name: 'Testing' }).click();
    await expect.poll(() => chip.textContent()).toBe('Testing');
    expect((await getItem('ref-dialog-target'))!.status).toBe('testing');
    expect(await dialog.count()).toBe(1);
    // The edited leaf's body is as stored: closing writes nothing.
    await dialog.getByRole('button', { name: 'Close' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect((await getItem('ref-dialog'))!.notes).toBe(chipBody);
    await page.close();
  });
});

describe('long lists', () => {
  it('the "{{" menu shows 20 leafs and "Load more…" adds the rest; the search dialog grows by 20 past its last row', async () => {
    for (let i = 1; i <= 25; i++) await addLeaf(`ref-page-${i}`, `Paging leaf ${String(i).padStart(2, '0')}`, 100 + i);
    await addLeaf('ref-edit-4', 'Edited with long lists', 200);
    const page = await openEditor('ref-edit-4');
    await page.keyboard.type('{{paging');
    const menu = page.getByRole('listbox', { name: 'Notes to reference' });
    await expect.poll(() => menu.getByRole('option').count()).toBe(21);
    expect(await menu.getByRole('option').first().textContent()).toBe('Paging leaf 01None');
    expect(await menu.getByRole('option').last().textContent()).toBe('Load more…');
    await menu.getByRole('option', { name: 'Load more…' }).click();
    await expect.poll(() => menu.getByRole('option').count()).toBe(25);
    expect(await menu.getByRole('option').last().textContent()).toBe('Paging leaf 25None');
    await page.keyboard.press('Escape');
    for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');

    await page.keyboard.type('/reference');
    await page.getByRole('listbox', { name: 'Commands' }).getByRole('option', { name: 'Reference Note' }).waitFor();
    await page.keyboard.press('Enter');
    const search = page.getByRole('textbox', { name: 'Search notes' });
    await expect.poll(() => search.evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.type('Paging');
    const rows = page.getByRole('listbox', { name: 'Notes' }).getByRole('option');
    await expect.poll(() => rows.count()).toBe(20);
    await page.getByText('Scroll for more…').waitFor();
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp'); // not past the first row
    for (let i = 0; i < 20; i++) await page.keyboard.press('ArrowDown');
    await expect.poll(() => rows.count()).toBe(25);
    expect(await page.locator('[role="option"][aria-selected="true"]').textContent()).toBe('Paging leaf 21None');
    expect(await page.getByText('Scroll for more…').count()).toBe(0);
    await page.keyboard.press('Escape');
    await search.waitFor({ state: 'detached' });
    await page.close();
  });
});

describe('mentions', () => {
  it('"@odi" offers at most five names half a second later; choosing one makes a mention', async () => {
    await addLeaf('ref-mention', 'Mentions someone', 60);
    const page = await openEditor('ref-mention');
    await page.keyboard.type('ask @odi');
    const people = page.getByRole('listbox', { name: 'People' });
    await people.waitFor();
    const names = await people.getByRole('option').allTextContents();
    expect(names).toHaveLength(5);
    for (const name of names) expect(name.toLowerCase()).toContain('odi');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.ve-mention').textContent()).toBe(names[0]);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await expect
      .poll(async () => JSON.parse((await getItem('ref-mention'))!.notes).root.children[0].children.map((n: { type: string }) => n.type), SAVED)
      .toEqual(['text', 'mention']);
    expect(JSON.parse((await getItem('ref-mention'))!.notes).root.children[0].children[1].mentionName).toBe(names[0]);
    await page.close();
  });
});

// Hashtags against the real host: typed hashtags become the leaf's tags, a
// tag the editor made and dropped again is deleted, tags set by hand survive
// opening the leaf, and the tag picker.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import { openLeafInWindow } from './support/editorWindow';
import { setTransport } from '@bridge/host';
import { createItem, deleteTag, getAllTags, getDatabase, getItem, initDatabase } from '../store';

let host: RunningHost;
let browser: Browser;
let context: BrowserContext;
let main: Page;
let BRANCH = '';
const consoleErrors: string[] = [];
const SYNCED = { timeout: 10_000 };
const EMPTY = '{"root":{"children":[{"children":[],"direction":null,"format":"","indent":0,"type":"paragraph","version":1,"textFormat":0,"textStyle":""}],"direction":null,"format":"","indent":0,"type":"root","version":1}}';

const tagNames = async () => (await getAllTags()).map((t) => t.name);
const leafTagNames = async (id: string) => (await getItem(id))!.tags.map((t) => t.name).sort();
const row = (title: string) => main.locator('[role="row"][data-leaf-id]').filter({ hasText: title }).first();
const dialog = () => main.getByRole('dialog', { name: 'Edit Note' });

async function addLeaf(id: string, title: string): Promise<void> {
  const model = (await getItem('item-1'))!;
  const at = new Date(Date.now() - 3_600_000);
  await createItem(BRANCH, { ...model, id, title, notes: EMPTY, tags: [], comments: [], createdAt: at, updatedAt: at });
}

function watch(page: Page): Page {
  page.on('console', (msg) => {
    if (msg.type() === 'error') consoleErrors.push(msg.text());
  });
  return page;
}

const openEditorWindow = async (id: string): Promise<Page> => (await openLeafInWindow(context, host, id, consoleErrors)).page;

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  main = watch(await context.newPage());
  await main.goto(host.url);
  await row('Welcome to Vantrel').waitFor();
  setTransport(host.transport('main'), 'custom', 'main');
  await initDatabase(null);
  const rows = await (await getDatabase()).select<{ client_id: string }>('SELECT client_id FROM items WHERE id = ?', ['item-1']);
  BRANCH = rows[0].client_id;
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
  expect(consoleErrors).toEqual([]);
});

describe('hashtags and tags', () => {
  it('opening the welcome leaf keeps its "Important" tag, which has no hashtag in the body, and writes nothing', async () => {
    const before = (await getItem('item-1'))!;
    expect(before.tags.map((t) => t.name)).toContain('Important');
    await row('Welcome to Vantrel').dblclick();
    await dialog().getByTestId('note-editor').waitFor();
    await main.waitForTimeout(1500); // well past the sync's wait
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached' });
    const after = (await getItem('item-1'))!;
    expect(after.tags).toEqual(before.tags);
    expect(after.updatedAt.getTime()).toBe(before.updatedAt.getTime());
    expect(after.notes).toBe(before.notes);
  });

  it('a typed "#idea" creates and links the tag; deleting it in the same editor unlinks and deletes it', async () => {
    await addLeaf('hash-1', 'Hashtag idea');
    const page = await openEditorWindow('hash-1');
    await page.keyboard.type('plan #idea');
    const hashtag = page.locator('.ve-hashtag');
    await expect.poll(() => hashtag.textContent()).toBe('#idea');
    await expect.poll(() => leafTagNames('hash-1'), SYNCED).toEqual(['idea']);
    expect(await tagNames()).toContain('idea');
    await expect.poll(() => hashtag.getAttribute('class')).toContain('ve-hashtag-linked');
    await page.waitForTimeout(1000);
    for (let i = 0; i < 5; i++) await page.keyboard.press('Backspace');
    await expect.poll(() => hashtag.count()).toBe(0);
    await expect.poll(() => leafTagNames('hash-1'), SYNCED).toEqual([]);
    await expect.poll(() => tagNames(), SYNCED).not.toContain('idea');
    await page.close();
  });

  it('"#work" where a tag "Work" exists links that tag and creates none', async () => {
    await addLeaf('hash-2', 'Hashtag work');
    const before = await getAllTags();
    const work = before.find((t) => t.name === 'Work')!;
    const page = await openEditorWindow('hash-2');
    await page.keyboard.type('#work ');
    await expect.poll(() => leafTagNames('hash-2'), SYNCED).toEqual(['Work']);
    expect((await getItem('hash-2'))!.tags[0].id).toBe(work.id);
    expect(await getAllTags()).toEqual(before);
    await page.close();
  });

  it('the picker offers tags by prefix, Tab wraps, Enter writes the tag name; Escape closes only the picker', async () => {
    await addLeaf('hash-3', 'Hashtag picker');
    await main.reload();
    await row('Hashtag picker').dblclick();
    const editor = dialog().getByTestId('note-editor');
    await editor.waitFor();
    await editor.click();
    await main.keyboard.type('#');
    const picker = main.getByRole('listbox', { name: 'Tags' });
    await picker.waitFor();
    expect(await picker.getByRole('option').allTextContents()).toEqual((await getAllTags()).map((t) => `#${t.name}`));
    await main.keyboard.type('WO');
    await expect.poll(() => picker.getByRole('option').allTextContents()).toEqual(['#Work']);
    await main.keyboard.press('Escape');
    await picker.waitFor({ state: 'detached' });
    await main.waitForTimeout(200);
    expect(await dialog().count()).toBe(1);
    await main.keyboard.type(' #');
    await picker.waitFor();
    await main.keyboard.type('i');
    await expect.poll(() => picker.getByRole('option').allTextContents()).toEqual(['#Important']);
    await main.keyboard.press('Backspace');
    const all = (await getAllTags()).length;
    // Keys pressed before the list has grown back would move in the old one.
    await expect.poll(() => picker.getByRole('option').count()).toBe(all);
    await main.keyboard.press('Tab');
    await main.keyboard.press('Shift+Tab');
    await main.keyboard.press('Shift+Tab');
    await expect.poll(() => picker.locator('[aria-selected="true"]').textContent()).toBe(`#${(await getAllTags())[all - 1].name}`);
    await main.keyboard.press('Tab');
    await main.keyboard.press('Enter');
    await picker.waitFor({ state: 'detached' });
    await expect.poll(() => editor.textContent()).toBe(`#WO #${(await getAllTags())[0].name}`);
    await main.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
  });

  it('in the note editor dialog too, a tag made for "#spark" and dropped again is deleted', async () => {
    await addLeaf('hash-5', 'Dialog spark');
    await main.reload();
    await row('Dialog spark').dblclick();
    const editor = dialog().getByTestId('note-editor');
    await editor.waitFor();
    await editor.click();
    await main.keyboard.type('#spark');
    await expect.poll(() => leafTagNames('hash-5'), SYNCED).toEqual(['spark']);
    expect(await tagNames()).toContain('spark');
    await main.waitForTimeout(800);
    for (let i = 0; i < 6; i++) await main.keyboard.press('Backspace');
    await expect.poll(() => tagNames(), SYNCED).not.toContain('spark');
    await expect.poll(() => leafTagNames('hash-5'), SYNCED).toEqual([]);
    expect(await dialog().count()).toBe(1);
    await main.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
  });

  it('closing the dialog right after deleting a made hashtag still deletes its tag', async () => {
    await addLeaf('hash-6', 'Quick close');
    await main.reload();
    await row('Quick close').dblclick();
    const editor = dialog().getByTestId('note-editor');
    await editor.waitFor();
    await editor.click();
    await main.keyboard.type('#flash');
    await expect.poll(() => leafTagNames('hash-6'), SYNCED).toEqual(['flash']);
    await main.waitForTimeout(800);
    for (let i = 0; i < 6; i++) await main.keyboard.press('Backspace');
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached' });
    await expect.poll(() => tagNames(), SYNCED).not.toContain('flash');
    await expect.poll(() => leafTagNames('hash-6'), SYNCED).toEqual([]);
  });

  it('with no tags at all, "#" opens no picker', async () => {
    for (const tag of await getAllTags()) await deleteTag(tag.id);
    await addLeaf('hash-4', 'No tags at all');
    const page = await openEditorWindow('hash-4');
    await page.keyboard.type('#');
    await page.waitForTimeout(500);
    expect(await page.getByRole('listbox', { name: 'Tags' }).count()).toBe(0);
    await page.close();
  });
});

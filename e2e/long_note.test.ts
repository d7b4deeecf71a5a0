// A long note opens with its first screen while the rest is still being
// built. Saving, closing or leaving in that moment must store the whole note
// as it was, and once it is built the note is edited as any other.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import type { RunningHost } from './support/host';
import { para, startOnSamples, text, writeBody } from './support/editorWindow';
import { getItem } from '../store';

let host: RunningHost;
let browser: Browser;
let context: BrowserContext;
let page: Page;

const PARAGRAPHS = 3000;
// Laid out with white space and keys in another order than the editor writes
// them: a note saved from a half-built editor could not be byte-identical.
const LONG_NOTE = JSON.stringify(
  {
    root: {
      type: 'root',
      children: Array.from({ length: PARAGRAPHS }, (_, i) => para(text(`Line ${i + 1} of the long note.`))),
      direction: null,
      format: '',
      indent: 0,
      version: 1,
    },
  },
  null,
  1,
);
const LEAF = 'item-2';

const row = (p: Page) => p.locator(`[role="row"][data-leaf-id="${LEAF}"]`);
const dialog = () => page.getByRole('dialog', { name: 'Edit Note' });
const paragraphsOf = (notes: string): unknown[] => JSON.parse(notes).root.children;

/** Whether the editor was still building when the step ran (logged: a fast machine may finish first). */
async function stillBuilding(editor: Locator): Promise<boolean> {
  return (await editor.getAttribute('aria-busy')) === 'true';
}

beforeAll(async () => {
  ({ host, browser } = await startOnSamples());
  await writeBody(LEAF, LONG_NOTE);
  context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
  page = await context.newPage();
  await page.goto(host.url);
  await row(page).waitFor();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('a long note being built', () => {
  it('dialog: Save Now and Close while it is built store the new title and the stored note unchanged', async () => {
    await row(page).dblclick();
    const editor = dialog().getByTestId('note-editor');
    await editor.waitFor();
    const building = await stillBuilding(editor);
    await dialog().getByRole('textbox', { name: 'Title' }).fill('Long note renamed');
    await dialog().getByRole('button', { name: 'Save Now' }).click();
    await page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
    await expect.poll(async () => (await getItem(LEAF))!.title, { timeout: 10_000 }).toBe('Long note renamed');
    expect((await getItem(LEAF))!.notes).toBe(LONG_NOTE);
    console.log(`dialog closed while building: ${building}`);
  });

  it('editor window: losing the focus while it is built stores the new title and the stored note unchanged', async () => {
    const win = await context.newPage();
    await win.goto(`${host.origin}/editor?id=${LEAF}&token=${host.token}`);
    const editor = win.getByTestId('note-editor');
    await editor.waitFor();
    const building = await stillBuilding(editor);
    await win.getByRole('textbox', { name: 'Title' }).fill('Long note in a window');
    await win.evaluate(() => window.dispatchEvent(new Event('blur')));
    await expect.poll(async () => (await getItem(LEAF))!.title, { timeout: 10_000 }).toBe('Long note in a window');
    await win.close({ runBeforeUnload: true });
    expect((await getItem(LEAF))!.notes).toBe(LONG_NOTE);
    console.log(`window left while building: ${building}`);
  });

  it('once built, the note is whole, editable, and what is typed at its end is saved with all of it', async () => {
    await page.reload();
    await row(page).dblclick();
    const editor = dialog().getByTestId('note-editor');
    await expect.poll(() => editor.getAttribute('aria-busy'), { timeout: 20_000 }).toBeNull();
    expect(await editor.getAttribute('contenteditable')).toBe('true');
    expect(await editor.locator(':scope > p').count()).toBe(PARAGRAPHS);
    await editor.locator(':scope > p').last().click();
    await page.keyboard.press('End');
    await page.keyboard.type(' Typed at the end.');
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached' });
    const notes = (await getItem(LEAF))!.notes;
    expect(paragraphsOf(notes)).toHaveLength(PARAGRAPHS);
    expect(notes).toContain(`Line ${PARAGRAPHS} of the long note. Typed at the end.`);
  });
});

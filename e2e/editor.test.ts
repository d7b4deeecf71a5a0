// The note editor dialog and editor windows against the real host in browser
// mode: what is typed reaches the database, survives a reload, and another
// window's change shows up when a window regains the focus.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import { setTransport } from '@bridge/host';
import { createTemplate, getItem, initDatabase, updateItemWithNotes } from '../store';

let host: RunningHost;
let browser: Browser;
let context: BrowserContext;
let page: Page;
const consoleErrors: string[] = [];

const text = (t: string) => ({ type: 'text', text: t, format: 0, detail: 0, mode: 'normal', style: '', version: 1 });
const doc = (...lines: string[]) =>
  JSON.stringify({
    root: {
      type: 'root',
      children: lines.map((l) => ({ type: 'paragraph', children: [text(l)], direction: null, format: '', indent: 0, version: 1 })),
      direction: null,
      format: '',
      indent: 0,
      version: 1,
    },
  });

const row = (p: Page, title: string) => p.locator('[role="row"][data-leaf-id]').filter({ hasText: title }).first();
const dialog = () => page.getByRole('dialog', { name: 'Edit Note' });
const editorOf = (root: Page | ReturnType<typeof dialog>) => root.getByTestId('note-editor');

async function mainReady(): Promise<void> {
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
  await row(page, 'Welcome to Vantrel').waitFor();
}

async function openInDialog(title: string): Promise<void> {
  await row(page, title).dblclick();
  await dialog().waitFor();
  await editorOf(dialog()).waitFor();
}

async function typeAtEnd(target: ReturnType<typeof editorOf>, p: Page, chars: string): Promise<void> {
  await target.click();
  await p.keyboard.press('Control+End');
  await p.keyboard.type(chars);
}

async function focusPage(p: Page): Promise<void> {
  await p.bringToFront();
  await p.evaluate(() => window.dispatchEvent(new Event('focus')));
}

async function openEditorWindow(id: string): Promise<Page> {
  const p = await context.newPage();
  p.on('console', (msg) => {
    if (msg.type() === 'error') consoleErrors.push(`editor window: ${msg.text()}`);
  });
  await p.goto(`${host.origin}/editor?id=${encodeURIComponent(id)}&token=${host.token}`);
  return p;
}

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  page = await context.newPage();
  page.on('console', (msg) => {
    if (msg.type() === 'error') consoleErrors.push(msg.text());
  });
  await page.goto(host.url);
  await mainReady();
  // The test reads and writes the same database through the host, as another window would.
  setTransport(host.transport('main'), 'custom', 'main');
  await initDatabase(null);
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('note editor dialog', () => {
  it('opening a stored document and closing it writes nothing', async () => {
    const before = await getItem('item-1');
    await openInDialog('Welcome to Vantrel');
    await expect.poll(() => editorOf(dialog()).textContent()).toContain('Welcome to Vantrel!');
    await expect(dialog().getByRole('textbox', { name: 'Title' }).inputValue()).resolves.toBe('Welcome to Vantrel v1.0.0');
    expect(await dialog().getByText('Unsaved').count()).toBe(0);
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached' });
    await page.waitForTimeout(300);
    const after = await getItem('item-1');
    expect(after!.updatedAt.getTime()).toBe(before!.updatedAt.getTime());
    expect(after!.notes).toBe(before!.notes);
  });

  it('keeps what was typed after Close and a reload of the page', async () => {
    await openInDialog('Support Vantrel');
    await typeAtEnd(editorOf(dialog()), page, ' Typed in the dialog');
    await dialog().getByText('Unsaved').waitFor();
    await dialog().getByRole('button', { name: 'Save Now' }).waitFor();
    await dialog().getByRole('button', { name: 'Close' }).click();
    await dialog().waitFor({ state: 'detached' });
    await expect.poll(async () => (await getItem('item-2'))!.notes).toContain('Typed in the dialog');
    await page.reload();
    await mainReady();
    await openInDialog('Support Vantrel');
    await expect.poll(() => editorOf(dialog()).textContent()).toContain('Typed in the dialog');
    await page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
  });

  it('a title change is saved 2 seconds later and shown in the table', async () => {
    await openInDialog('Support Vantrel');
    await dialog().getByRole('textbox', { name: 'Title' }).fill('Support Vantrel today');
    await dialog().getByText('Unsaved').waitFor();
    await dialog().getByText('Unsaved').waitFor({ state: 'detached', timeout: 5000 });
    expect((await getItem('item-2'))!.title).toBe('Support Vantrel today');
    await page.keyboard.press('Escape');
    await row(page, 'Support Vantrel today').waitFor();
  });

  it('saves at once when the window loses the focus, and Escape closes', async () => {
    await openInDialog('Support Vantrel today');
    await typeAtEnd(editorOf(dialog()), page, ' before switching away');
    await dialog().getByText('Unsaved').waitFor();
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await expect.poll(async () => (await getItem('item-2'))!.notes, { timeout: 3000 }).toContain('before switching away');
    await dialog().getByText('Unsaved').waitFor({ state: 'detached' });
    await page.keyboard.press('Escape');
    await dialog().waitFor({ state: 'detached' });
  });

  it('applies a template, replacing the body, and Close writes it', async () => {
    await createTemplate({ id: 'tpl-e2e', name: 'Meeting notes', content: doc('Agenda', 'Decisions') });
    // Templates are read at start-up.
    await page.reload();
    await mainReady();
    await openInDialog('Welcome to Vantrel');
    const chooser = dialog().getByRole('combobox', { name: 'Template' });
    await expect(chooser.getAttribute('title')).resolves.toBe('Apply a template');
    await chooser.selectOption({ label: 'Meeting notes' });
    await expect.poll(() => editorOf(dialog()).textContent()).toBe('AgendaDecisions');
    await expect(chooser.inputValue()).resolves.toBe('');
    await dialog().getByText('Unsaved').waitFor();
    await dialog().getByRole('button', { name: 'Close' }).click();
    await expect.poll(async () => JSON.parse((await getItem('item-1'))!.notes).root.children.length).toBe(2);
    expect((await getItem('item-1'))!.notes).toContain('"text":"Decisions"');
  });
});

describe('editor window', () => {
  it('says "Note not found" without an id or for an unknown id', async () => {
    for (const address of [`/editor?token=${host.token}`, `/editor?id=item-nothing&token=${host.token}`]) {
      const p = await context.newPage();
      await p.goto(host.origin + address);
      await p.getByText('Note not found').waitFor();
      expect(await p.evaluate(() => document.documentElement.dataset.vantrelReady)).toBe('true');
      await p.close();
    }
  });

  it('a title changed there shows in the main window once it has the focus again', async () => {
    const win = await openEditorWindow('item-2');
    const title = win.getByRole('textbox', { name: 'Title' });
    await expect.poll(() => title.inputValue()).toBe('Support Vantrel today');
    await expect.poll(() => editorOf(win).textContent()).toContain('Typed in the dialog');
    expect(await win.getByText('Unsaved').count()).toBe(0);
    await title.fill('Support Vantrel from the window');
    await win.getByText('Unsaved').waitFor();
    await win.getByRole('button', { name: 'Save' }).waitFor();
    await win.getByText('Unsaved').waitFor({ state: 'detached', timeout: 5000 });
    expect((await getItem('item-2'))!.title).toBe('Support Vantrel from the window');

    await focusPage(page);
    await row(page, 'Support Vantrel from the window').waitFor();
    await row(page, 'Support Vantrel from the window').click();
    await page.getByTestId('leaf-detail-panel').getByText('Support Vantrel from the window').first().waitFor();
    await openInDialog('Support Vantrel from the window');
    await expect(dialog().getByRole('textbox', { name: 'Title' }).inputValue()).resolves.toBe('Support Vantrel from the window');
    await page.keyboard.press('Escape');
    await win.close();
  });

  it('adopts another window\'s version on focus and its pending save does not overwrite it', async () => {
    const win = await openEditorWindow('item-2');
    await editorOf(win).waitFor();
    await typeAtEnd(editorOf(win), win, ' stale words');
    await win.getByText('Unsaved').waitFor();
    // Another window stores its version meanwhile.
    const stored = (await getItem('item-2'))!;
    await updateItemWithNotes({ ...stored, title: 'Theirs', notes: doc('Their version'), updatedAt: new Date() });
    await focusPage(win);
    await expect.poll(() => win.getByRole('textbox', { name: 'Title' }).inputValue()).toBe('Theirs');
    await expect.poll(() => editorOf(win).textContent()).toBe('Their version');
    expect(await win.getByText('Unsaved').count()).toBe(0);
    // Hiding the window writes what is unsaved; nothing is, so their version stays.
    await win.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await win.waitForTimeout(300);
    const after = (await getItem('item-2'))!;
    expect(after.title).toBe('Theirs');
    expect(after.notes).toContain('Their version');
    expect(after.notes).not.toContain('stale words');
    await win.close();
  });

  it('closing the window saves what was typed', async () => {
    const win = await openEditorWindow('item-2');
    await expect.poll(() => editorOf(win).textContent()).toBe('Their version');
    await typeAtEnd(editorOf(win), win, ' and mine');
    await win.getByText('Unsaved').waitFor();
    await win.close({ runBeforeUnload: true });
    await expect.poll(async () => (await getItem('item-2'))!.notes, { timeout: 5000 }).toContain('Their version and mine');
  });

  it('logged no errors', () => {
    expect(consoleErrors).toEqual([]);
  });
});

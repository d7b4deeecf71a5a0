// A native window waits for its page's window.__vantrelBeforeClose before it
// closes. Here the host's call is made by hand in browser mode: once it
// settles, what was typed in the note editor dialog or in an editor window is
// already in the database (the window may be gone the next moment).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import { setTransport } from '@bridge/host';
import { getItem, initDatabase } from '../store';

let host: RunningHost;
let browser: Browser;
let context: BrowserContext;
let page: Page;

const row = (p: Page, title: string) => p.locator('[role="row"][data-leaf-id]').filter({ hasText: title }).first();
const dialog = () => page.getByRole('dialog', { name: 'Edit Note' });

async function typeAtEnd(p: Page, root: ReturnType<Page['getByTestId']>, chars: string): Promise<void> {
  await root.click();
  await p.keyboard.press('Control+End');
  await p.keyboard.type(chars);
}

const closeAsTheHostDoes = (p: Page) =>
  p.evaluate(() => (window as { __vantrelBeforeClose?: () => Promise<void> }).__vantrelBeforeClose?.());

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  page = await context.newPage();
  await page.goto(host.url);
  await row(page, 'Welcome to Vantrel').waitFor();
  setTransport(host.transport('main'), 'custom', 'main');
  await initDatabase(null);
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('closing a window with unsaved typing', () => {
  it('the note editor dialog has written it when the before-close call settles', async () => {
    await row(page, 'Support Vantrel').dblclick();
    const editor = dialog().getByTestId('note-editor');
    await editor.waitFor();
    await typeAtEnd(page, editor, ' typed before closing the main window');
    await closeAsTheHostDoes(page);
    expect((await getItem('item-2'))!.notes).toContain('typed before closing the main window');
  });

  it('an editor window has written it when the before-close call settles', async () => {
    const win = await context.newPage();
    await win.goto(`${host.origin}/editor?id=item-1&token=${host.token}`);
    const editor = win.getByTestId('note-editor');
    await editor.waitFor();
    await typeAtEnd(win, editor, ' typed before closing the editor window');
    await closeAsTheHostDoes(win);
    expect((await getItem('item-1'))!.notes).toContain('typed before closing the editor window');
  });
});

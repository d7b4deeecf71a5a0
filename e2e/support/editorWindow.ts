// For tests of the stand-alone editor window: a host whose first start wrote
// the sample leafs, the store wired to it (to write a leaf's body before the
// window opens and read it back), and the pieces of a stored note body.
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import { setTransport } from '@bridge/host';
import { getItem, initDatabase, updateItemWithNotes } from '../../store';
import { startHost, type RunningHost } from './host';
import { launchBrowser } from './browser';

/** Starts a host and a browser; the main window's first start writes the sample leafs (`item-1` among them). */
export async function startOnSamples(): Promise<{ host: RunningHost; browser: Browser }> {
  const host = await startHost();
  const browser = await launchBrowser();
  const main = await browser.newPage();
  await main.goto(host.url);
  await main.getByRole('heading', { name: 'Getting Started' }).waitFor();
  await main.close();
  setTransport(host.transport('main'), 'custom', 'main');
  await initDatabase(null);
  return { host, browser };
}

/**
 * Opens leaf `id` in an editor window (a page of `context`) and clicks into
 * its editor; the page's console errors are added to `errors`.
 */
export async function openLeafInWindow(
  context: BrowserContext,
  host: RunningHost,
  id: string,
  errors: string[],
): Promise<{ page: Page; editor: Locator }> {
  const page = await context.newPage();
  page.on('console', (msg) => {
    if (msg.type() === 'error') errors.push(msg.text());
  });
  await page.goto(`${host.origin}/editor?id=${encodeURIComponent(id)}&token=${host.token}`);
  const editor = page.getByTestId('note-editor');
  await editor.waitFor();
  await editor.click();
  return { page, editor };
}

/** Stores `notes` as the body of leaf `id`. */
export async function writeBody(id: string, notes: string): Promise<void> {
  const leaf = (await getItem(id))!;
  await updateItemWithNotes({ ...leaf, notes, updatedAt: new Date() });
}

/** Saves the window now (it would on its own only later) and reads the stored body of leaf `id`. */
export async function savedBody(page: Page, id: string): Promise<string> {
  // The button comes and goes with unsaved changes; the window saves on its own timer too.
  await page.getByRole('button', { name: 'Save', exact: true }).click({ timeout: 2000 }).catch(() => undefined);
  return (await getItem(id))!.notes;
}

export const text = (t: string) => ({ type: 'text', text: t, format: 0, detail: 0, mode: 'normal', style: '', version: 1 });
export const para = (...children: object[]) => ({ type: 'paragraph', children, direction: null, format: '', indent: 0, version: 1, textFormat: 0, textStyle: '' });
/** A one-pixel picture, drawn without any request. */
export const PIXEL = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8/5+hHgAHggJ/PchI7wAAAABJRU5ErkJggg==';
export const emptyCaption = { editorState: { root: { children: [], direction: null, format: '', indent: 0, type: 'root', version: 1 } } };

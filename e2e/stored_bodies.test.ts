// A body stored as bytes (a BLOB written by another tool, an import or raw
// SQL) opens in the note editor dialog and in an editor window as what it
// holds, and closing either without an edit writes nothing over it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import { setTransport } from '@bridge/host';
import { getDatabase, getItem, initDatabase } from '../store';

let host: RunningHost;
let browser: Browser;
let context: BrowserContext;
let page: Page;

const row = (p: Page, title: string) => p.locator('[role="row"][data-leaf-id]').filter({ hasText: title }).first();
const dialogOf = (p: Page) => p.getByRole('dialog', { name: 'Edit Note' });

async function stored(id: string): Promise<{ kind: string; hex: string }> {
  const db = await getDatabase();
  const [found] = await db.select<{ kind: string; hex: string }>(
    'SELECT typeof(notes) AS kind, hex(notes) AS hex FROM items WHERE id = ?',
    [id],
  );
  return found;
}

interface Place {
  open: (id: string, title: string) => Promise<Locator>;
  close: () => Promise<void>;
}

const places: Record<string, () => Place> = {
  'the note editor dialog': () => ({
    open: async (_id, title) => {
      await page.reload();
      await row(page, title).dblclick();
      return dialogOf(page).getByTestId('note-editor');
    },
    close: async () => {
      await dialogOf(page).getByRole('button', { name: 'Close', exact: true }).click();
      await dialogOf(page).waitFor({ state: 'detached' });
    },
  }),
  'an editor window': () => {
    let win: Page;
    return {
      open: async (id) => {
        win = await context.newPage();
        await win.goto(`${host.origin}/editor?id=${encodeURIComponent(id)}&token=${host.token}`);
        return win.getByTestId('note-editor');
      },
      // What the host runs before it closes a window: the last save.
      close: async () => {
        await win.evaluate(() => (window as { __vantrelBeforeClose?: () => Promise<void> }).__vantrelBeforeClose?.());
        await win.close();
      },
    };
  },
};

beforeAll(async () => {
  browser = await launchBrowser();
  host = await startHost();
  context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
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

const BODIES = [
  // The sample body itself, as UTF-8 bytes: shown as the document it is.
  ['UTF-8 text', 'Support Vantrel', 'item-2', 'CAST(notes AS BLOB)', 'Ways to help'],
  // No UTF-8: shown as readable text that keeps every byte.
  ['no text', 'Welcome to Vantrel', 'item-1', "X'416C706861FF80E282'", '416C706861FF80E282'],
] as const;

describe('a body stored as bytes', () => {
  it.each(Object.keys(places).flatMap((place) => BODIES.map((body) => [body[0], place, body] as const)))(
    'that is %s opens in %s as what it holds, and closing writes nothing',
    async (_case, placeName, [, title, id, bytesSql, shown]) => {
      const db = await getDatabase();
      await db.execute(`UPDATE items SET notes = ${bytesSql} WHERE id = ?`, [id]);
      const before = await stored(id);
      expect(before.kind).toBe('blob');

      const place = places[placeName]();
      const editor = await place.open(id, title);
      await editor.getByText(shown, { exact: false }).first().waitFor();
      await place.close();
      // Any save would have gone out before the close settled.
      expect(await stored(id)).toEqual(before);
      expect((await getItem(id))!.notes.length).toBeGreaterThan(0);
    },
  );
});

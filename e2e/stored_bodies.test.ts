// A body stored as bytes (a BLOB written by another tool, an import or raw
// SQL) opens in the note editor dialog as what it holds, and closing the
// dialog without an edit writes nothing over it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import { setTransport } from '@bridge/host';
import { getDatabase, getItem, initDatabase } from '../store';

let host: RunningHost;
let browser: Browser;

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

beforeAll(async () => {
  browser = await launchBrowser();
  host = await startHost();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('a body stored as bytes', () => {
  it.each([
    // The sample body itself, as UTF-8 bytes: shown as the document it is.
    ['UTF-8 text', 'Support Vantrel', 'item-2', 'CAST(notes AS BLOB)', 'Ways to help'],
    // No UTF-8: shown as readable text that keeps every byte.
    ['no text', 'Welcome to Vantrel', 'item-1', "X'416C706861FF80E282'", '416C706861FF80E282'],
  ])('that is %s opens as what it holds and Close writes nothing', async (_case, title, id, bytesSql, shown) => {
    const page = await (await browser.newContext({ viewport: { width: 1200, height: 800 } })).newPage();
    await page.goto(host.url);
    await row(page, title).waitFor();
    setTransport(host.transport('main'), 'custom', 'main');
    await initDatabase(null);
    const db = await getDatabase();
    await db.execute(`UPDATE items SET notes = ${bytesSql} WHERE id = ?`, [id]);
    const before = await stored(id);
    expect(before.kind).toBe('blob');

    await page.reload();
    await row(page, title).dblclick();
    const editor = dialogOf(page).getByTestId('note-editor');
    await editor.getByText(shown, { exact: false }).first().waitFor();
    await dialogOf(page).getByRole('button', { name: 'Close', exact: true }).click();
    await dialogOf(page).waitFor({ state: 'detached' });
    // A save would have gone out before the dialog closed.
    expect(await stored(id)).toEqual(before);
    expect((await getItem(id))!.notes.length).toBeGreaterThan(0);
    await page.context().close();
  });
});

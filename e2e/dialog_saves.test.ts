// Typing in the note editor dialog is never silently lost: a reload of the
// page writes it first, and a Close whose save fails (host gone, disk full)
// keeps the dialog open with the reason and the text until the user retries
// or gives it up.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { canLimitFileSize, limitFileSize } from './support/fileSizeLimit';
import { launchBrowser } from './support/browser';
import { setTransport } from '@bridge/host';
import { getItem, initDatabase } from '../store';

let host: RunningHost;
let browser: Browser;

const row = (p: Page, title: string) => p.locator('[role="row"][data-leaf-id]').filter({ hasText: title }).first();
const dialogOf = (p: Page) => p.getByRole('dialog', { name: 'Edit Note' });

async function openPage(url: string): Promise<Page> {
  const page = await (await browser.newContext({ viewport: { width: 1200, height: 800 } })).newPage();
  await page.goto(url);
  await row(page, 'Welcome to Vantrel').waitFor();
  return page;
}

async function typeInDialog(page: Page, title: string, chars: string): Promise<void> {
  await row(page, title).dblclick();
  const editor = dialogOf(page).getByTestId('note-editor');
  await editor.waitFor();
  await editor.click();
  await page.keyboard.press('Control+End');
  await page.keyboard.type(chars);
}

beforeAll(async () => {
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('the note editor dialog keeps typing', () => {
  it('a reload within the content timer writes what was typed', async () => {
    host = await startHost();
    const page = await openPage(host.url);
    await typeInDialog(page, 'Support Vantrel', ' typed just before a reload');
    await page.reload();
    await row(page, 'Welcome to Vantrel').waitFor();
    setTransport(host.transport('main'), 'custom', 'main');
    await initDatabase(null);
    expect((await getItem('item-2'))!.notes).toContain('typed just before a reload');
    await page.context().close();
  });

  it('Close after a failed save keeps the dialog, shows why and keeps the text', async () => {
    const page = await openPage(host.url);
    await typeInDialog(page, 'Support Vantrel', ' typed while the host is gone');
    await host.stop();

    for (const close of [
      () => dialogOf(page).getByRole('button', { name: 'Close', exact: true }).click(),
      () => page.keyboard.press('Escape'),
    ]) {
      await close();
      await dialogOf(page).getByRole('alert').filter({ hasText: 'The note could not be saved' }).waitFor();
      expect(await dialogOf(page).isVisible()).toBe(true);
      expect(await dialogOf(page).getByTestId('note-editor').innerText()).toContain('typed while the host is gone');
    }

    // Giving it up is the user's own step.
    await dialogOf(page).getByRole('button', { name: 'Close Without Saving' }).click();
    await dialogOf(page).waitFor({ state: 'detached' });
  });

  it.skipIf(!canLimitFileSize())('Close on a full disk shows the reason and keeps the text; Try Again saves it once there is room', async () => {
    host = await startHost();
    const page = await openPage(host.url);
    await typeInDialog(page, 'Support Vantrel', ' typed on a full disk');
    // No file of the host may hold more than 512 bytes: every write fails.
    limitFileSize(host.pid, 512);
    const bar = dialogOf(page).getByRole('alert').filter({ hasText: 'The note could not be saved' });
    try {
      await dialogOf(page).getByRole('button', { name: 'Close', exact: true }).click();
      await bar.waitFor();
      expect(await bar.innerText()).toMatch(/disk I\/O error|database or disk is full/);
      expect(await dialogOf(page).getByTestId('note-editor').innerText()).toContain('typed on a full disk');
      const shots = process.env.VANTREL_SHOTS ?? path.join(process.cwd(), 'build', 'shots');
      mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: path.join(shots, 'dialog-full-disk.png') });
    } finally {
      limitFileSize(host.pid, null);
    }
    await bar.getByRole('button', { name: 'Try Again' }).click();
    await bar.waitFor({ state: 'detached' });
    await dialogOf(page).getByRole('button', { name: 'Close', exact: true }).click();
    await dialogOf(page).waitFor({ state: 'detached' });
    setTransport(host.transport('main'), 'custom', 'main');
    await initDatabase(null);
    expect((await getItem('item-2'))!.notes).toContain('typed on a full disk');
    await page.context().close();
  });
});

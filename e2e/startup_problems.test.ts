// When the main window cannot read the user's notes it says so, in the page,
// for as long as it is open: no connection to the host (no or a wrong access
// key), or a database file that cannot be read. What it then shows are
// examples, every change says it was not saved, and nothing is written into
// the damaged file.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

let browser: Browser;

const banner = (page: Page) => page.getByTestId('startup-problem');

async function openAt(url: string): Promise<Page> {
  const page = await (await browser.newContext({ viewport: { width: 1200, height: 800 } })).newPage();
  await page.goto(url);
  await banner(page).waitFor();
  return page;
}

async function addLeafAndExpectRefusal(page: Page): Promise<void> {
  await page.getByRole('button', { name: '+ Leaf' }).click();
  await banner(page).getByText('Your last change was not saved').waitFor();
}

beforeAll(async () => {
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
});

describe('a page without a working access key', () => {
  let host: RunningHost;
  beforeAll(async () => {
    host = await startHost();
  });
  afterAll(async () => {
    await host?.stop();
  });

  it.each([
    ['no access key', () => `${host.origin}/`],
    ['a wrong access key', () => `${host.origin}/?token=not-the-key`],
  ])('with %s says it is not connected, and a change says it was not saved', async (_name, url) => {
    const page = await openAt(url());
    expect(await banner(page).innerText()).toMatch(/^Not connected to Vantrel\. Open the address Vantrel printed/);
    await addLeafAndExpectRefusal(page);
    await page.context().close();
  });
});

describe('a database file that cannot be read', () => {
  // A home whose database holds the sample notes, made once and copied.
  let seedHome: string;
  const dbOf = (home: string) => path.join(home, 'Documents', 'Vantrels', 'vantrel.db');
  const hash = (file: string) => createHash('sha256').update(readFileSync(file)).digest('hex');

  beforeAll(async () => {
    seedHome = mkdtempSync(path.join(tmpdir(), 'vantrel-seed-'));
    const host = await startHost({ home: seedHome });
    const page = await (await browser.newContext()).newPage();
    await page.goto(host.url);
    await page.locator('[role="row"][data-leaf-id]').first().waitFor();
    await page.context().close();
    await host.stop();
  });
  afterAll(() => rmSync(seedHome, { recursive: true, force: true }));

  const PAGE = 4096;
  it.each([
    ['a damaged header', (file: string) => {
      const bytes = readFileSync(file);
      bytes.write('not a database file', 0);
      writeFileSync(file, bytes);
    }],
    ['a damaged page', (file: string) => {
      const bytes = readFileSync(file);
      for (let i = PAGE; i < Math.min(bytes.length, 4 * PAGE); i++) bytes[i] = 0xa5;
      writeFileSync(file, bytes);
    }],
    ['a truncated file', (file: string) => truncateSync(file, PAGE + 100)],
  ])('with %s names the file and the reason and writes nothing into it', async (_name, damage) => {
    const home = mkdtempSync(path.join(tmpdir(), 'vantrel-damaged-'));
    cpSync(seedHome, home, { recursive: true });
    const file = dbOf(home);
    damage(file);
    const before = hash(file);
    const host = await startHost({ home });
    try {
      const page = await openAt(host.url);
      const text = await banner(page).innerText();
      expect(text).toContain(`the database file ${file} could not be read`);
      expect(text).toContain('Nothing has been written to it.');
      await addLeafAndExpectRefusal(page);
      await page.context().close();
    } finally {
      await host.stop();
    }
    expect(hash(file)).toBe(before);
    rmSync(home, { recursive: true, force: true });
  });
});

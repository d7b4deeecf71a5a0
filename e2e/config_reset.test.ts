// A damaged configuration file: the window says the settings were reset and
// where the damaged file is kept; notes in the folder it named are still
// found; and while the notes' folder is unknown nothing is written anywhere,
// also after the program is started again.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { startHost } from './support/host';
import { launchBrowser } from './support/browser';

const OWN_TITLE = 'Only in my own folder';
let browser: Browser;
let seedDatabase: string;
let seedHome: string;

const banner = (page: Page) => page.getByTestId('config-reset');
const configFolder = (home: string) => path.join(home, '.config', 'Vantrel');
const defaultDatabase = (home: string) => path.join(home, 'Documents', 'Vantrels', 'vantrel.db');

/** A configuration file cut off after its first value, as a crash can leave it. */
function damagedConfig(home: string, location: string): string {
  mkdirSync(configFolder(home), { recursive: true });
  const text = `{\n  "StorageLocation": {\n    "type": 1,\n    "value": ${JSON.stringify(location)}\n  },\n  "DarkMo`;
  writeFileSync(path.join(configFolder(home), 'registry.json'), text);
  return text;
}

function keptDamagedFile(home: string): string {
  const kept = readdirSync(configFolder(home)).filter((f) => f.startsWith('registry.json.damaged-'));
  expect(kept).toHaveLength(1);
  return path.join(configFolder(home), kept[0]);
}

async function openPage(url: string, pickedFolder?: string): Promise<Page> {
  const page = await (await browser.newContext({ viewport: { width: 1300, height: 800 } })).newPage();
  // Browser mode has no system folder dialog: answer it as the user would.
  await page.route('**/ipc', async (route) => {
    const body = route.request().postDataJSON() as { cmd?: string };
    if (body?.cmd === 'pick_folder') await route.fulfill({ contentType: 'application/json', body: JSON.stringify({ ok: pickedFolder }) });
    else await route.continue();
  });
  await page.goto(url);
  await banner(page).waitFor();
  return page;
}

beforeAll(async () => {
  browser = await launchBrowser();
  // A database of the user's own: the sample notes with one leaf renamed.
  seedHome = mkdtempSync(path.join(tmpdir(), 'vantrel-seed-'));
  const host = await startHost({ home: seedHome });
  const page = await (await browser.newContext()).newPage();
  await page.goto(host.url);
  await page.locator('[role="row"][data-leaf-id]').first().waitFor();
  await page.context().close();
  await host.stop();
  seedDatabase = defaultDatabase(seedHome);
  execFileSync('sqlite3', [seedDatabase, `UPDATE items SET title = '${OWN_TITLE}' WHERE id = 'item-1'`]);
});

afterAll(async () => {
  await browser?.close();
  rmSync(seedHome, { recursive: true, force: true });
});

describe('a damaged configuration file', () => {
  it('names the kept file and goes on with the notes in the folder it named', async () => {
    const home = mkdtempSync(path.join(tmpdir(), 'vantrel-reset-'));
    const notes = path.join(home, 'My Notes');
    mkdirSync(notes);
    cpSync(seedDatabase, path.join(notes, 'vantrel.db'));
    const damaged = damagedConfig(home, notes);
    const host = await startHost({ home });
    try {
      const page = await openPage(host.url);
      const kept = keptDamagedFile(home);
      expect(await banner(page).locator('p').first().innerText()).toBe(
        `Your settings could not be read and were reset. The damaged file was kept as ${kept}. ` +
          `Your notes are still read from ${notes}, the storage folder it named.`,
      );
      await page.locator('[data-nav-id="client-1"]').click();
      await page.getByText(OWN_TITLE).first().waitFor();
      expect(readFileSync(kept, 'utf8')).toBe(damaged);
      const config = JSON.parse(readFileSync(path.join(configFolder(home), 'registry.json'), 'utf8'));
      expect(config.StorageLocation.value).toBe(notes);
      await banner(page).getByRole('button', { name: 'OK' }).click();
      await expect.poll(() => banner(page).count()).toBe(0);
      await page.context().close();
    } finally {
      await host.stop();
    }
    expect(existsSync(defaultDatabase(home)), 'nothing in the default folder').toBe(false);
    rmSync(home, { recursive: true, force: true });
  });

  it('writes nothing anywhere while the notes cannot be found, until the user chooses their folder', async () => {
    const home = mkdtempSync(path.join(tmpdir(), 'vantrel-reset-'));
    const gone = path.join(home, 'Unplugged Drive', 'Notes');
    damagedConfig(home, gone);
    let host = await startHost({ home });
    try {
      let page = await openPage(host.url);
      const kept = keptDamagedFile(home);
      const text = await banner(page).locator('p').first().innerText();
      expect(text).toMatch(/^Your settings could not be read and were reset\. The damaged file was kept as /);
      expect(text).toContain(kept);
      expect(text).toContain(`It named the storage folder ${gone}, which holds no notes now.`);
      expect(text).toContain('No notes were opened and nothing was written.');
      expect(await page.locator('[role="row"][data-leaf-id]').count()).toBe(0);
      await page.getByRole('button', { name: 'Create new branch' }).click();
      await banner(page).getByText('Your last change was not saved').waitFor();
      await page.context().close();

      // Closed without a choice and started again: still nothing written.
      await host.stop();
      host = await startHost({ home });
      const notes = path.join(home, 'Found Again');
      mkdirSync(notes);
      cpSync(seedDatabase, path.join(notes, 'vantrel.db'));
      page = await openPage(host.url, notes);
      expect(await banner(page).locator('p').first().innerText()).toContain('No notes were opened and nothing was written.');
      expect(existsSync(defaultDatabase(home))).toBe(false);
      expect(existsSync(gone)).toBe(false);

      await banner(page).getByRole('button', { name: 'Choose Folder…' }).click();
      await banner(page).getByText(`Your notes are now read from ${notes}.`).waitFor();
      await page.locator('[data-nav-id="client-1"]').click();
      await page.getByText(OWN_TITLE).first().waitFor();
      await page.context().close();
      const config = JSON.parse(readFileSync(path.join(configFolder(home), 'registry.json'), 'utf8'));
      expect(config.StorageLocation.value).toBe(notes);
    } finally {
      await host.stop();
    }
    expect(existsSync(defaultDatabase(home)), 'nothing in the default folder').toBe(false);
    rmSync(home, { recursive: true, force: true });
  });
});

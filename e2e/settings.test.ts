// Settings against the real host in browser mode: leaf types reach the
// configuration and the database, the storage folder change moves the
// database file and the app keeps working there after a restart, and a
// template made in Settings can be applied to a leaf.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

const SHOTS = process.env.VANTREL_SCREENSHOTS ?? path.resolve(__dirname, '../build-screenshots');

const home = mkdtempSync(path.join(tmpdir(), 'vantrel-settings-'));
const newFolder = path.join(home, 'Moved Notes');
const defaultDb = path.join(home, 'Documents', 'Vantrels', 'vantrel.db');

let host: RunningHost;
let browser: Browser;
let page: Page;
let editorWindow: Page;
let pickedFolder: string | null = null;
/** Host commands made to fail, as a full disk or a broken settings store would. */
const failing = new Map<string, string>();
const consoleErrors: string[] = [];
const dialogs: string[] = [];

async function call<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return (await host.transport('main')(cmd, args)) as T;
}

/** Reads the database the host's configuration points at, through the host's SQL service. */
async function sql<T = Record<string, unknown>>(query: string, values: unknown[] = []): Promise<T[]> {
  const folder = await call<string>('get_storage_path');
  return call<T[]>('sql.select', { db: `sqlite:${path.join(folder, 'vantrel.db')}`, query, values });
}

async function openPage(): Promise<void> {
  page = await (await browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
  page.on('console', (msg) => {
    if (msg.type() === 'error') consoleErrors.push(msg.text());
  });
  page.on('dialog', (d) => {
    dialogs.push(d.message());
    void d.dismiss();
  });
  // Browser mode has no system folder dialog: answer it as the user would.
  await page.route('**/ipc', async (route) => {
    const body = route.request().postDataJSON() as { cmd?: string };
    if (body?.cmd === 'pick_folder') {
      await route.fulfill({ contentType: 'application/json', body: JSON.stringify({ ok: pickedFolder }) });
    } else if (body?.cmd && failing.has(body.cmd)) {
      await route.fulfill({ contentType: 'application/json', body: JSON.stringify({ error: failing.get(body.cmd) }) });
    } else {
      await route.continue();
    }
  });
  await page.goto(host.url);
  await page.locator('[data-nav-id="client-1"]').waitFor();
}

async function openSettings(tab?: string): Promise<void> {
  await page.locator('[data-nav-id="settings"]').click();
  await page.getByTestId('settings-view').waitFor();
  if (tab) await page.locator(`nav[aria-label="Settings"] button[data-tab="${tab}"]`).click();
}

const rows = () => page.getByTestId('leaf-type-row');

async function configTypes(): Promise<string[]> {
  const config = await call<{ item_types: { name: string }[] }>('load_config');
  return config.item_types.map((t) => t.name);
}

beforeAll(async () => {
  host = await startHost({ home });
  browser = await launchBrowser();
  await openPage();
  mkdirSync(SHOTS, { recursive: true });
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
  rmSync(home, { recursive: true, force: true });
});

describe('leaf types', () => {
  it('opens on Leaf Types with the seven tabs in order', async () => {
    await openSettings();
    const tabs = await page.locator('nav[aria-label="Settings"] button').allInnerTexts();
    expect(tabs.map((t) => t.trim())).toEqual([
      'Leaf Types',
      'Templates',
      'Appearance',
      'Data Location',
      'Import / Export',
      'About',
      'Shortcuts',
    ]);
    await expect(page.getByTestId('settings-content').getAttribute('data-tab')).resolves.toBe('leaf-types');
    expect(await rows().count()).toBe(5);
  });

  it('adding ten types gives fifteen rows, and only the first nine carry a Ctrl badge', async () => {
    const add = page.getByRole('button', { name: 'Add Type' });
    for (let i = 0; i < 10; i++) await add.click();
    await expect.poll(() => rows().count()).toBe(15);
    const badges = await page.getByTestId('shortcut-badge').allInnerTexts();
    expect(badges).toEqual(['Ctrl+1', 'Ctrl+2', 'Ctrl+3', 'Ctrl+4', 'Ctrl+5', 'Ctrl+6', 'Ctrl+7', 'Ctrl+8', 'Ctrl+9']);
    const colors = await rows().locator('input[type="color"]').evaluateAll((els) => els.map((e) => (e as HTMLInputElement).value));
    expect(new Set(colors).size).toBe(15);
    // The whole list went to the configuration record.
    await expect.poll(configTypes, { timeout: 5000 }).toHaveLength(15);
    expect(dialogs).toEqual([]);
  });

  it('the None row cannot be renamed or deleted', async () => {
    const none = rows().first();
    await expect(none.getAttribute('data-type-id')).resolves.toBe('type-none');
    await expect(none.getByRole('textbox', { name: 'Type name' }).isDisabled()).resolves.toBe(true);
    const lock = none.getByRole('button');
    await expect(lock.isDisabled()).resolves.toBe(true);
    await expect(lock.getAttribute('title')).resolves.toBe('This type cannot be deleted');
  });

  it('deleting a type moves its leafs to None in every branch, without asking', async () => {
    // A second leaf of type Task in another branch.
    const now = new Date().toISOString();
    await call('sql.execute', {
      db: `sqlite:${defaultDb}`,
      query: `INSERT INTO items (id, client_id, title, notes, status, type_id, priority, follow_up_contact, created_at, updated_at)
              VALUES ('item-e2e-task', 'client-2', 'Personal task', '', 'none', 'type-1', 'none', '', ?, ?)`,
      values: [now, now],
    });
    expect((await sql("SELECT id FROM items WHERE type_id = 'type-1' ORDER BY id")).map((r) => r.id)).toEqual([
      'item-2',
      'item-e2e-task',
    ]);

    const task = page.locator('[data-testid="leaf-type-row"][data-type-id="type-1"]');
    await expect(task.getByRole('button').getAttribute('title')).resolves.toBe('Delete this type');
    await task.getByRole('button').click();
    await expect.poll(() => rows().count()).toBe(14);
    expect(await sql("SELECT id FROM items WHERE type_id = 'type-1'")).toEqual([]);
    expect((await sql("SELECT id FROM items WHERE type_id = 'type-none' ORDER BY id")).map((r) => r.id)).toEqual(
      expect.arrayContaining(['item-2', 'item-e2e-task']),
    );
    await expect.poll(configTypes, { timeout: 5000 }).not.toContain('Task');
    expect(dialogs).toEqual([]);

    // The workspace took the reassigned leaf: its branch view shows "None".
    await page.locator('[data-nav-id="client-2"]').click();
    await expect.poll(() => page.locator('[role="row"][data-leaf-id="item-e2e-task"]').innerText()).toContain('None');
  });
});

describe('leaf type failures', () => {
  it('a deletion the database refuses keeps the type and says so', async () => {
    await openSettings('leaf-types');
    const bug = page.locator('[data-testid="leaf-type-row"][data-type-id="type-2"]');
    failing.set('sql.execute', 'database is locked');
    try {
      await bug.getByRole('button').click();
      await expect.poll(() => dialogs).toEqual(['Failed to delete type. Please try again.']);
    } finally {
      failing.clear();
      dialogs.length = 0;
    }
    await expect(bug.count()).resolves.toBe(1);
    expect(await configTypes()).toContain('Bug');
    expect(consoleErrors.some((e) => e.startsWith('Error deleting type:'))).toBe(true);
    consoleErrors.length = 0;
  });
});

describe('storage folder', () => {
  it('shows the effective folder, and Change moves the database file there', async () => {
    await openSettings('data');
    const field = page.locator('#storage-folder');
    await expect.poll(() => field.inputValue()).toBe(path.dirname(defaultDb));
    expect(existsSync(defaultDb)).toBe(true);

    // An editor window has the database open when the move starts.
    editorWindow = await page.context().newPage();
    await editorWindow.goto(`${host.origin}/editor?id=item-2&token=${host.token}`);
    await expect.poll(() => editorWindow.getByTestId('note-editor').textContent()).toContain('Thank you for using Vantrel');

    pickedFolder = newFolder;
    await page.getByRole('button', { name: 'Change' }).click();
    const status = page.getByTestId('storage-status');
    await expect.poll(() => status.innerText(), { timeout: 15_000 }).toBe('Storage location updated to: ' + newFolder);
    await expect(status.getAttribute('data-ok')).resolves.toBe('true');
    await expect.poll(() => field.inputValue()).toBe(newFolder);
    expect(existsSync(path.join(newFolder, 'vantrel.db'))).toBe(true);
    expect(existsSync(defaultDb)).toBe(false);
    // The configuration was written before the host was asked again.
    expect(await call('get_storage_path')).toBe(newFolder);
    // The data came along.
    expect((await sql<{ n: number }>("SELECT COUNT(*) AS n FROM items WHERE id = 'item-e2e-task'"))[0].n).toBe(1);
  });

  it('an editor window open during the move saves into the moved database', async () => {
    const editor = editorWindow.getByTestId('note-editor');
    await editor.click();
    await editorWindow.keyboard.press('Control+End');
    await editorWindow.keyboard.type(' Typed after the move');
    await editorWindow.getByRole('button', { name: 'Save' }).click();
    await expect
      .poll(async () => (await sql<{ notes: string }>("SELECT notes FROM items WHERE id = 'item-2'"))[0].notes, { timeout: 10_000 })
      .toContain('Typed after the move');
    expect(existsSync(defaultDb)).toBe(false);
    await editorWindow.close();
  });

  it('the host refuses to move a database that a window still has open', async () => {
    const db = `sqlite:${path.join(newFolder, 'vantrel.db')}`;
    await call('sql.load', { db });
    await expect(call('move_database', { oldLocation: newFolder, newLocation: path.join(home, 'Other') })).rejects.toMatch(
      /^Failed to copy database file: the database is still open/,
    );
    expect(existsSync(path.join(newFolder, 'vantrel.db'))).toBe(true);
    expect(existsSync(path.join(home, 'Other', 'vantrel.db'))).toBe(false);
  });

  it('a move onto the same folder reports the failed move and keeps working', async () => {
    pickedFolder = newFolder;
    await page.getByRole('button', { name: 'Change' }).click();
    const status = page.getByTestId('storage-status');
    await expect
      .poll(() => status.innerText(), { timeout: 15_000 })
      .toBe('Database move failed. The app continues using the original location.');
    await expect(status.getAttribute('data-ok')).resolves.toBe('false');
    expect(existsSync(path.join(newFolder, 'vantrel.db'))).toBe(true);
    expect(consoleErrors.some((e) => e.includes('Error moving database:'))).toBe(true);
    consoleErrors.length = 0;

    // Still working: a new type's deletion reaches the database in the new folder.
    await openSettings('leaf-types');
    await page.getByRole('button', { name: 'Add Type' }).click();
    await expect.poll(() => rows().count()).toBe(15);
    const added = rows().last();
    const id = (await added.getAttribute('data-type-id'))!;
    await call('sql.execute', {
      db: `sqlite:${path.join(newFolder, 'vantrel.db')}`,
      query: "UPDATE items SET type_id = ? WHERE id = 'item-e2e-task'",
      values: [id],
    });
    await added.getByRole('button').click();
    await expect.poll(() => rows().count()).toBe(14);
    expect((await sql<{ type_id: string }>("SELECT type_id FROM items WHERE id = 'item-e2e-task'"))[0].type_id).toBe('type-none');
  });

  it('after a restart the app opens the moved database', async () => {
    await page.context().close();
    await host.stop();
    host = await startHost({ home });
    await openPage();
    expect(await call('get_storage_path')).toBe(newFolder);
    await page.locator('[data-nav-id="client-2"]').click();
    await page.locator('[role="row"][data-leaf-id="item-e2e-task"]').waitFor();
    // No sample data was written into a fresh default database.
    expect(existsSync(defaultDb)).toBe(false);
  });

  it('a configuration that cannot be written puts the database back where the configuration says it is', async () => {
    const elsewhere = path.join(home, 'Elsewhere');
    await openSettings('data');
    await expect.poll(() => page.locator('#storage-folder').inputValue()).toBe(newFolder);
    pickedFolder = elsewhere;
    failing.set('save_config', 'Failed to save config: No space left on device');
    try {
      await page.getByRole('button', { name: 'Change' }).click();
      const status = page.getByTestId('storage-status');
      await expect
        .poll(() => status.innerText(), { timeout: 15_000 })
        .toBe('Failed to change folder: "Failed to save config: No space left on device"');
    } finally {
      failing.clear();
    }
    expect(existsSync(path.join(newFolder, 'vantrel.db'))).toBe(true);
    expect(existsSync(path.join(elsewhere, 'vantrel.db'))).toBe(false);
    expect(await call('get_storage_path')).toBe(newFolder);
    await expect(page.locator('#storage-folder').inputValue()).resolves.toBe(newFolder);
    // And the window still reads and writes that file.
    await openSettings('leaf-types');
    await page.getByRole('button', { name: 'Add Type' }).click();
    const id = (await rows().last().getAttribute('data-type-id'))!;
    await rows().last().getByRole('button').click();
    await expect.poll(() => page.locator(`[data-testid="leaf-type-row"][data-type-id="${id}"]`).count()).toBe(0);
    expect((await sql<{ n: number }>("SELECT COUNT(*) AS n FROM items WHERE id = 'item-e2e-task'"))[0].n).toBe(1);
    consoleErrors.length = 0;
  });
});

describe('templates', () => {
  const dialog = () => page.getByRole('dialog', { name: 'Edit Note' });

  it('a new template saved without typing stores one empty paragraph', async () => {
    await openSettings('templates');
    await page.getByText('No templates yet. Click "New Template" to create one.').waitFor();
    await page.getByRole('button', { name: 'New Template' }).click();
    await page.getByTestId('template-editor').getByTestId('note-editor').waitFor();
    await expect(page.getByRole('textbox', { name: 'Template name' }).inputValue()).resolves.toBe('New Template');
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    await page.getByTestId('template-row').waitFor();
    const [stored] = await sql<{ name: string; content: string }>('SELECT name, content FROM templates');
    expect(stored.name).toBe('New Template');
    const blocks = JSON.parse(stored.content).root.children;
    expect(blocks).toHaveLength(1);
    expect(blocks[0]).toMatchObject({ type: 'paragraph', children: [] });
  });

  it('keeps the name as typed, refuses a blank one, and stores typed content', async () => {
    await page.getByRole('button', { name: 'New Template' }).click();
    const name = page.getByRole('textbox', { name: 'Template name' });
    const save = page.getByRole('button', { name: 'Save', exact: true });
    await name.fill('   ');
    await expect(save.isDisabled()).resolves.toBe(true);
    await name.fill('  Meeting  ');
    const editor = page.getByTestId('template-editor').getByTestId('note-editor');
    await editor.click();
    await page.keyboard.type('Agenda for today');
    await save.click();
    await expect.poll(() => page.getByTestId('template-row').count()).toBe(2);
    const rows = await sql<{ name: string; content: string }>("SELECT name, content FROM templates WHERE name LIKE '%Meeting%'");
    expect(rows.map((r) => r.name)).toEqual(['  Meeting  ']);
    expect(rows[0].content).toContain('Agenda for today');
    await page.screenshot({ path: path.join(SHOTS, 'settings-templates.png') });
  });

  it('applying a template replaces a leaf body completely', async () => {
    await page.locator('[data-nav-id="client-1"]').click();
    await page.locator('[role="row"][data-leaf-id="item-1"]').dblclick();
    await dialog().getByTestId('note-editor').waitFor();
    await expect.poll(() => dialog().getByTestId('note-editor').textContent()).toContain('Welcome to Vantrel!');
    const chooser = dialog().getByRole('combobox', { name: 'Template' });
    await chooser.selectOption({ label: '  Meeting  ' });
    await expect.poll(() => dialog().getByTestId('note-editor').textContent()).toBe('Agenda for today');
    await chooser.selectOption({ label: 'New Template' });
    await expect.poll(() => dialog().getByTestId('note-editor').textContent()).toBe('');
    await dialog().getByText('Unsaved').waitFor();
    await dialog().getByRole('button', { name: 'Close' }).click();
    await expect
      .poll(async () => JSON.parse((await sql<{ notes: string }>("SELECT notes FROM items WHERE id = 'item-1'"))[0].notes).root.children)
      .toMatchObject([{ type: 'paragraph', children: [] }]);
    expect(consoleErrors).toEqual([]);
  });
});

describe('drawing', () => {
  it('draws every tab in both themes; the switch darkens the whole window at once', async () => {
    await openSettings('appearance');
    for (const dark of [false, true]) {
      if (dark) {
        await page.locator('nav[aria-label="Settings"] button[data-tab="appearance"]').click();
        await page.getByRole('switch').click();
        await expect.poll(() => page.evaluate(() => document.documentElement.classList.contains('dark'))).toBe(true);
        await expect.poll(async () => (await call<{ dark_mode: boolean }>('load_config')).dark_mode, { timeout: 5000 }).toBe(true);
      }
      for (const tab of ['leaf-types', 'templates', 'appearance', 'data', 'import-export', 'about', 'shortcuts']) {
        await page.locator(`nav[aria-label="Settings"] button[data-tab="${tab}"]`).click();
        await expect.poll(() => page.getByTestId('settings-content').getAttribute('data-tab')).toBe(tab);
        // The host's version replaces the placeholder.
        if (tab === 'about') {
          const version = await call<string>('get_app_version');
          expect(version).not.toBe('1.0.0');
          await expect.poll(() => page.getByTestId('app-version').innerText()).toBe('Version ' + version);
        }
        await page.screenshot({ path: path.join(SHOTS, `settings-${tab}-${dark ? 'dark' : 'light'}.png`) });
      }
    }
    expect(await page.getByTestId('slash-commands').locator('li').count()).toBe(17);
    expect(consoleErrors).toEqual([]);
  });
});

// Exchange files against the real host in browser mode: branch exports and
// their import (twice, and with tag names that differ only in case), full
// backups restored with the same ids, restores that fail part way leaving
// data and settings exactly as they were, the automatic backup taken before
// a restore, and bad files refused without a change.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { closeSync, ftruncateSync, mkdirSync, openSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { makeHome } from './support/startHost.mjs';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

// A restore or an export of the whole data can take seconds on a busy machine.
const SLOW = { timeout: 60_000 };

const SHOTS = process.env.VANTREL_SCREENSHOTS ?? path.resolve(__dirname, '../build-screenshots');

const home = makeHome('vantrel-exchange-');
const backups = path.join(home, 'Documents', 'Vantrels', 'backups');
const made = path.join(home, 'made');

let host: RunningHost;
let browser: Browser;
let page: Page;

async function call<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return (await host.transport('main')(cmd, args)) as T;
}

async function sql<T = Record<string, unknown>>(query: string, values: unknown[] = []): Promise<T[]> {
  const folder = await call<string>('get_storage_path');
  return call<T[]>('sql.select', { db: `sqlite:${path.join(folder, 'vantrel.db')}`, query, values });
}

/** Every record the user owns, in a fixed order: equal texts mean equal data. */
async function snapshot(): Promise<string> {
  const tables: Record<string, unknown[]> = {};
  for (const table of ['clients', 'items', 'comments', 'tags', 'item_tags', 'templates']) {
    tables[table] = await sql(`SELECT * FROM ${table} ORDER BY 1, 2`);
  }
  return JSON.stringify(tables);
}

const filesIn = () => readdirSync(backups).sort();
const readJson = (file: string) => JSON.parse(readFileSync(path.join(backups, file), 'utf8'));

function writeMade(name: string, contents: string | object): string {
  mkdirSync(made, { recursive: true });
  const file = path.join(made, name);
  writeFileSync(file, typeof contents === 'string' ? contents : JSON.stringify(contents, null, 2));
  return file;
}

async function openTab(): Promise<void> {
  if (!(await page.getByTestId('settings-view').isVisible())) {
    await page.locator('[data-nav-id="settings"]').click();
    await page.getByTestId('settings-view').waitFor();
  }
  await page.locator('nav[aria-label="Settings"] button[data-tab="import-export"]').click();
  await page.getByTestId('full-backup-panel').waitFor();
}

const idle = () => expect.poll(() => page.getByRole('button', { name: 'Choose File…' }).isEnabled(), SLOW).toBe(true);

/** Clicks "Export All"; the name of the file it wrote (the same name again when within the same second). */
async function exportAll(): Promise<string> {
  const clicked = Date.now();
  await page.getByRole('button', { name: 'Export All' }).click();
  await expect.poll(() => page.getByTestId('export-status').textContent(), SLOW).toBe('Full backup saved to backups folder.');
  const latest = filesIn()
    .filter((f) => f.startsWith('Vantrel_FullBackup_'))
    .at(-1)!;
  expect(statSync(path.join(backups, latest)).mtimeMs).toBeGreaterThan(clicked - 1000);
  return latest;
}

async function chooseFile(file: string): Promise<void> {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.getByRole('button', { name: 'Choose File…' }).click()]);
  await chooser.setFiles(file);
}

async function confirm(button: 'Import Branch' | 'Yes, Restore Everything'): Promise<void> {
  await page.getByRole('dialog').getByRole('button', { name: button }).click();
  await expect.poll(() => page.getByRole('dialog').count(), SLOW).toBe(0);
  await idle();
}

const importStatus = () => page.getByTestId('import-status').textContent();

beforeAll(async () => {
  mkdirSync(backups, { recursive: true });
  host = await startHost({ home });
  browser = await launchBrowser();
  page = await (await browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
  page.on('dialog', (d) => void d.dismiss());
  await page.goto(host.url);
  await page.locator('[data-nav-id="client-1"]').waitFor();
  // A comment, a follow-up and a second tag, so the round trips carry every kind of record.
  await call('sql.execute', {
    db: `sqlite:${path.join(await call<string>('get_storage_path'), 'vantrel.db')}`,
    query: `INSERT INTO comments (id, item_id, text, timestamp) VALUES ('comment-7', 'item-1', 'first!', '2024-05-01T11:00:00.000Z');
            UPDATE items SET follow_up_date = '2024-06-01T22:00:00.000Z' WHERE id = 'item-1';
            INSERT INTO item_tags (item_id, tag_id) VALUES ('item-1', 'tag-3');
            INSERT INTO templates (id, name, content) VALUES ('tpl-1', 'Minutes', '{"root":{}}');`,
    values: [],
  });
  await page.reload();
  await page.locator('[data-nav-id="client-1"]').waitFor();
  mkdirSync(SHOTS, { recursive: true });
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
  rmSync(home, { recursive: true, force: true });
});

describe('export', () => {
  it('shows where files go, exports a branch with its leafs, their bodies and the tags they use', async () => {
    await openTab();
    await expect.poll(() => page.getByTestId('saved-to').textContent(), SLOW).toBe(`Saved to: ${backups}/`);
    await expect(page.getByRole('button', { name: 'Export', exact: true }).isDisabled()).resolves.toBe(true);
    await page.getByRole('combobox', { name: 'Branch' }).click();
    await page.getByRole('option', { name: 'Getting Started' }).click();
    await page.getByRole('button', { name: 'Export', exact: true }).click();
    await expect.poll(() => page.getByTestId('branch-export-status').textContent(), SLOW).toBe('Branch "Getting Started" saved to backups folder.');

    const [name] = filesIn().filter((f) => f.startsWith('Getting_Started_'));
    expect(name).toMatch(/^Getting_Started_\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.vtx$/);
    const text = readFileSync(path.join(backups, name), 'utf8');
    expect(text.startsWith('{\n  "type": "branch",\n  "version": "2.0.0",\n  "exportedAt": "')).toBe(true);
    expect(text.endsWith('}')).toBe(true);
    const file = JSON.parse(text);
    expect(file.branch.leafs.map((l: { id: string }) => l.id).sort()).toEqual(['item-1', 'item-2']);
    const [body] = await sql<{ notes: string }>("SELECT notes FROM items WHERE id = 'item-1'");
    expect(file.branch.leafs.find((l: { id: string }) => l.id === 'item-1').notes).toBe(body.notes);
    expect(body.notes.length).toBeGreaterThan(100);
    const used = new Set((await sql<{ tag_id: string }>("SELECT tag_id FROM item_tags WHERE item_id IN ('item-1','item-2')")).map((r) => r.tag_id));
    expect(file.tags.map((t: { id: string }) => t.id).sort()).toEqual([...used].sort());
    expect(file.leafTypes.length).toBe((await call<{ item_types: unknown[] }>('load_config')).item_types.length);
  });

  it('draws the tab in both themes', async () => {
    await page.getByTestId('settings-content').screenshot({ path: path.join(SHOTS, 'import-export-light.png') });
    await page.evaluate(() => document.documentElement.classList.add('dark'));
    await page.getByTestId('settings-content').screenshot({ path: path.join(SHOTS, 'import-export-dark.png') });
    await page.evaluate(() => document.documentElement.classList.remove('dark'));
  });
});

describe('branch import', () => {
  it('imports the same export twice: two branches, new ids, no second tag or type', async () => {
    const [name] = filesIn().filter((f) => f.startsWith('Getting_Started_'));
    const tagsBefore = await sql('SELECT id, name FROM tags ORDER BY id');
    const typesBefore = (await call<{ item_types: unknown[] }>('load_config')).item_types;
    for (let round = 1; round <= 2; round++) {
      await chooseFile(path.join(backups, name));
      await expect.poll(() => page.getByRole('dialog').textContent(), SLOW).toContain('Import Branch?');
      await expect(page.getByRole('dialog').textContent()).resolves.toContain(
        'This will import the branch "Getting Started" with 2 note(s). New tags and leaf types from the import will be merged into your existing ones. Nothing will be deleted.',
      );
      await confirm('Import Branch');
      await expect.poll(importStatus, SLOW).toBe('Branch "Getting Started" imported with 2 note(s).');
    }
    const branches = await sql<{ id: string }>("SELECT id FROM clients WHERE name = 'Getting Started' ORDER BY id");
    expect(branches).toHaveLength(3);
    const leafIds = (await sql<{ id: string }>('SELECT id FROM items')).map((r) => r.id);
    expect(new Set(leafIds).size).toBe(6);
    expect(leafIds.filter((id) => /^item-\d+-[0-9a-z]{5}$/.test(id))).toHaveLength(4);
    expect(await sql('SELECT id, name FROM tags ORDER BY id')).toEqual(tagsBefore);
    expect((await call<{ item_types: unknown[] }>('load_config')).item_types).toEqual(typesBefore);
    // Each copy carries the original's tag links and its comment.
    const copies = await sql<{ n: number }>(
      "SELECT COUNT(*) AS n FROM comments c JOIN items i ON i.id = c.item_id WHERE c.text = 'first!' AND i.client_id <> 'client-1'",
    );
    expect(copies[0].n).toBe(2);
    await expect.poll(() => page.locator('[data-nav-id]').filter({ hasText: 'Getting Started' }).count(), SLOW).toBe(3);
  });

  it('"work" in the file does not match the tag "Work": a new tag, and a new type for an unknown name', async () => {
    const [name] = filesIn().filter((f) => f.startsWith('Getting_Started_'));
    const file = JSON.parse(readFileSync(path.join(backups, name), 'utf8'));
    file.branch.name = 'Case test';
    file.tags = [{ id: 'tag-3', name: 'work' }];
    file.branch.leafs[0].tags = [{ id: 'tag-3', name: 'work' }];
    file.branch.leafs[1].tags = [];
    file.leafTypes = [{ id: 'type-x', name: 'Errand', color: '#123456' }];
    file.branch.leafs[0].typeId = 'type-x';
    await chooseFile(writeMade('case.vtx', file));
    await confirm('Import Branch');
    await expect.poll(importStatus, SLOW).toBe('Branch "Case test" imported with 2 note(s).');
    const tags = await sql<{ id: string; name: string }>("SELECT id, name FROM tags WHERE lower(name) = 'work' ORDER BY name");
    expect(tags.map((t) => t.name)).toEqual(['Work', 'work']);
    expect(tags[1].id).toMatch(/^tag-\d+-[0-9a-z]{5}$/);
    const linked = await sql("SELECT it.tag_id FROM item_tags it JOIN items i ON i.id = it.item_id JOIN clients c ON c.id = i.client_id WHERE c.name = 'Case test'");
    expect(linked).toEqual([{ tag_id: tags[1].id }]);
    await expect.poll(async () => (await call<{ item_types: { name: string; color: string }[] }>('load_config')).item_types.at(-1), SLOW).toMatchObject({
      name: 'Errand',
      color: '#123456',
    });
  });
});

describe('full backup and restore', () => {
  let backup: string;
  let beforeRestore: { data: string; config: unknown };

  it('restoring a full backup gives back the same ids; exporting again gives the same file', async () => {
    await openTab();
    backup = await exportAll();
    const original = readJson(backup);
    expect(Object.keys(original)).toEqual(['type', 'version', 'exportedAt', 'config', 'branches', 'tags', 'templates']);
    expect(original.templates).toEqual([{ id: 'tpl-1', name: 'Minutes', content: '{"root":{}}' }]);

    // Change things the restore must undo.
    await call('sql.execute', {
      db: `sqlite:${path.join(await call<string>('get_storage_path'), 'vantrel.db')}`,
      query: "DELETE FROM clients WHERE name = 'Case test'; INSERT INTO tags (id, name) VALUES ('tag-late', 'late'); UPDATE items SET title = 'Changed' WHERE id = 'item-1';",
      values: [],
    });
    beforeRestore = { data: await snapshot(), config: await call('load_config') };

    await chooseFile(path.join(backups, backup));
    const dialog = page.getByRole('dialog');
    await expect.poll(() => dialog.textContent(), SLOW).toContain('Restore Full Backup?');
    const text = (await dialog.textContent()) ?? '';
    expect(text).toContain(
      'This will overwrite everything — all your current branches, notes, tags, templates, leaf types, and app settings will be replaced with the contents of this backup.',
    );
    expect(text).toContain('Backup created: ');
    expect(text).not.toContain('Backup created: —');
    expect(text).toContain('This cannot be undone. Make sure you have a current backup before proceeding.');
    await page.screenshot({ path: path.join(SHOTS, 'import-export-restore-dialog.png') });
    await confirm('Yes, Restore Everything');
    await expect.poll(importStatus, SLOW).toMatch(
      /^Full backup restored\. All data has been replaced\. Your previous data was saved as Vantrel_BeforeRestore_[\dT-]+\.vtx\.$/,
    );

    expect(await sql("SELECT id FROM tags WHERE id = 'tag-late'")).toEqual([]);
    const originalLeaf = original.branches.flatMap((b: { leafs: unknown[] }) => b.leafs).find((l: { id: string }) => l.id === 'item-1');
    expect(await sql("SELECT title FROM items WHERE id = 'item-1'")).toEqual([{ title: originalLeaf.title }]);
    const again = readJson(await exportAll());
    for (const key of ['config', 'branches', 'tags', 'templates']) expect(again[key]).toEqual(original[key]);
  });

  it('the backup taken before the restore brings the replaced data back', async () => {
    const [safety] = filesIn().filter((f) => f.startsWith('Vantrel_BeforeRestore_'));
    await chooseFile(path.join(backups, safety));
    await confirm('Yes, Restore Everything');
    await expect.poll(importStatus, SLOW).toMatch(/^Full backup restored\./);
    expect(await snapshot()).toBe(beforeRestore.data);
    // The settings as they were; the branch order is the one the sidebar showed, every branch in it.
    const { branch_order: order, ...config } = await call<{ branch_order: string[] }>('load_config');
    const { branch_order: _old, ...configBefore } = beforeRestore.config as { branch_order: string[] };
    expect(config).toEqual(configBefore);
    expect([...order].sort()).toEqual((await sql<{ id: string }>('SELECT id FROM clients ORDER BY id')).map((r) => r.id));
  });

  // Each file passes the header checks; its second branch holds the fault.
  const faults: [string, (file: any) => void, RegExp][] = [
    [
      'a leaf with a date that is no date',
      (f) => (f.branches[1].leafs = [{ ...f.branches[0].leafs[0], id: 'item-new', createdAt: 'yesterday-ish' }]),
      /^Import failed: branches\[1\]\.leafs\[0\]\.createdAt is not a valid time \("yesterday-ish"\)$/,
    ],
    [
      'a leaf whose id another leaf has (the database refuses it late in the write)',
      (f) => (f.branches[1].leafs = [{ ...f.branches[0].leafs[0] }]),
      /^Import failed: "Statement \d+ of \d+ failed, nothing was written: UNIQUE constraint failed: items\.id"$/,
    ],
  ];
  it.each(faults)('a restore from a file with %s fails and changes nothing', async (_name, spoil, message) => {
    const file = readJson(backup);
    file.config.darkMode = !file.config.darkMode;
    file.config.leafTypes = [{ id: 'type-none', name: 'None', color: '#000000' }];
    spoil(file);
    const data = await snapshot();
    const config = await call('load_config');
    await chooseFile(writeMade('spoiled.vtx', file));
    await confirm('Yes, Restore Everything');
    await expect.poll(importStatus, SLOW).toMatch(message);
    expect(await snapshot()).toBe(data);
    expect(await call('load_config')).toEqual(config);
    await expect(page.evaluate(() => document.documentElement.classList.contains('dark'))).resolves.toBe(false);
  });
});

describe('bad files', () => {
  const huge = () => {
    const file = path.join(made, 'huge.vtx');
    mkdirSync(made, { recursive: true });
    // Sparse: no room on disk, but its size is over the limit.
    const fd = openSync(file, 'w');
    ftruncateSync(fd, 256 * 1024 * 1024 + 1);
    closeSync(fd);
    return file;
  };
  const cases: [string, () => string, string][] = [
    ['no JSON', () => writeMade('a.vtx', 'this is not json'), 'Could not read file: '],
    ['no version', () => writeMade('b.vtx', { type: 'full' }), 'Could not read file: Invalid .vtx file — missing type or version field.'],
    ['another type', () => writeMade('c.vtx', { type: 'notes', version: '2.0.0' }), 'Could not read file: Unknown export type: "notes"'],
    ['a huge file', huge, 'Could not read file: "Failed to read file: the file is larger than 256 MB"'],
  ];
  it.each(cases)('%s is refused before any question, and nothing changes', async (_name, make, message) => {
    const data = await snapshot();
    await chooseFile(make());
    await idle();
    const status = (await importStatus()) ?? '';
    expect(status.startsWith(message)).toBe(true);
    expect(status.length).toBeGreaterThan('Could not read file: '.length);
    expect(await page.getByRole('dialog').count()).toBe(0);
    expect(await snapshot()).toBe(data);
  });

  it.each([
    ['a branch file without leafs list', { type: 'branch', version: '2.0.0', branch: { id: 'x', name: 'Empty' }, tags: [], leafTypes: [] }, 'Import failed: branch.leafs is not a list (missing)'],
    ['a full backup without branches', { type: 'full', version: '2.0.0', config: { leafTypes: [], darkMode: false, branchOrder: [] }, tags: [], templates: [] }, 'Import failed: branches is not a list (missing)'],
  ])('%s is refused at the import, and nothing changes', async (_name, content, message) => {
    const data = await snapshot();
    const config = await call('load_config');
    await chooseFile(writeMade('d.vtx', content));
    await confirm(content.type === 'full' ? 'Yes, Restore Everything' : 'Import Branch');
    await expect.poll(importStatus, SLOW).toBe(message);
    expect(await snapshot()).toBe(data);
    expect(await call('load_config')).toEqual(config);
  });

  it('cancelling the confirmation changes nothing', async () => {
    const data = await snapshot();
    const [name] = filesIn().filter((f) => f.startsWith('Getting_Started_'));
    await chooseFile(path.join(backups, name));
    await page.getByRole('dialog').getByRole('button', { name: 'Cancel' }).click();
    await expect.poll(() => page.getByRole('dialog').count(), SLOW).toBe(0);
    expect(await snapshot()).toBe(data);
    expect(await page.getByTestId('import-status').count()).toBe(0);
  });
});

// The main window's shell against the real host in browser mode: start-up and
// first-run data, branch management surviving a reload, Quick Create and the
// leaf-type shortcuts.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';
import type { AppConfig } from '../store/records';

let host: RunningHost;
let browser: Browser;
let page: Page;
const consoleErrors: string[] = [];

const call = <T>(cmd: string, args: Record<string, unknown> = {}) => host.transport()(cmd, args) as Promise<T>;
const loadConfig = () => call<AppConfig>('load_config');

/** Another window's view of the database, through the host's SQL service. */
async function sql<T>(kind: 'select' | 'execute', query: string, values: unknown[] = []): Promise<T> {
  const dbPath = await call<string>('get_database_path', { storageLocation: null });
  const db = (await call<string>('sql.load', { db: 'sqlite:' + dbPath })) || 'sqlite:' + dbPath;
  return call<T>(`sql.${kind}`, { db, query, values });
}

async function countLeafs(): Promise<number> {
  const rows = await sql<{ n: number }[]>('select', 'SELECT COUNT(*) AS n FROM items');
  return Number(rows[0].n);
}

async function open(): Promise<void> {
  await page.goto(host.url);
  await page.waitForSelector('html[data-vantrel-ready="true"]');
}

const branchNames = () => page.$$eval('[data-testid="branch-row"]', (rows) => rows.map((r) => r.getAttribute('data-branch-name')));
const branchRow = (name: string) => page.locator(`[data-testid="branch-row"][data-branch-name="${name}"]`);
const idOf = async (name: string) => (await loadConfig()).branch_order[(await branchNames()).indexOf(name)];

/** The queue writes half a second after the last change. */
const settle = () => page.waitForTimeout(900);

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(e.message));
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('main window shell', () => {
  it('fills an empty database with the sample data and writes the first-run configuration at once', async () => {
    await open();
    expect(await branchNames()).toEqual(['Getting Started', 'Personal', 'Work']);
    await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
    await page.getByText('Welcome to Vantrel v1.0.0').waitFor();
    await expect(page.locator('[data-nav-id="client-1"] span').first().getAttribute('class')).resolves.toContain('text-blue-600');

    await settle();
    const config = await loadConfig();
    expect(config.item_types.map((t) => t.name)).toEqual(['None', 'Task', 'Bug', 'Feature', 'Documentation']);
    expect(config.default_leaf_type).toBe('type-none');
    expect(config.dark_mode).toBe(false);
    // The sample branch order queued during start-up waits for the next change.
    expect(config.branch_order).toEqual([]);
    expect(config.last_branch_id ?? null).toBeNull();
    expect(await countLeafs()).toBe(2);

    // A second start finds data and creates nothing more.
    await open();
    expect(await branchNames()).toEqual(['Getting Started', 'Personal', 'Work']);
    expect(await countLeafs()).toBe(2);
  });

  it('creates, renames, reorders and deletes branches, and a reload shows them as left', async () => {
    const create = () => page.getByRole('button', { name: 'Create new branch' }).click();
    const field = page.getByRole('textbox', { name: 'Branch name' });

    await create();
    await expect(field.inputValue()).resolves.toBe('New Branch');
    await expect(page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).resolves.toBe('Branch name');
    await field.press('Escape');
    await field.waitFor({ state: 'detached' });

    await create();
    await field.fill('  Zeta  ');
    await field.press('Enter');
    await branchRow('Zeta').waitFor();
    expect(await branchNames()).toEqual(['Getting Started', 'Personal', 'Work', 'New Branch', 'Zeta']);
    await page.getByRole('heading', { name: 'Zeta' }).waitFor();

    await page.getByRole('button', { name: 'Edit branches' }).click();
    // Keyboard: Zeta to the top.
    const zetaGrip = page.getByRole('button', { name: 'Drag Zeta' });
    await zetaGrip.focus();
    await page.keyboard.press('Space');
    // The keyboard sensor picks the row up asynchronously; arrows sent before
    // that are lost on a busy machine.
    await expect.poll(() => zetaGrip.getAttribute('aria-pressed')).toBe('true');
    // Four moves reach the top; a move made while the rows are still sliding
    // can be measured against old positions and come up short, so press on:
    // at the top a further ArrowUp has nowhere to go.
    for (let i = 0; i < 7; i++) {
      await page.keyboard.press('ArrowUp');
      await page.waitForTimeout(150);
    }
    await page.keyboard.press('Space');
    await expect.poll(branchNames).toEqual(['Zeta', 'Getting Started', 'Personal', 'Work', 'New Branch']);

    // Pointer: "New Branch" onto "Getting Started".
    const grip = await page.getByRole('button', { name: 'Drag New Branch' }).boundingBox();
    const target = await branchRow('Getting Started').boundingBox();
    await page.mouse.move(grip!.x + grip!.width / 2, grip!.y + grip!.height / 2);
    await page.mouse.down();
    const steps = 12;
    for (let i = 1; i <= steps; i++) {
      await page.mouse.move(grip!.x + grip!.width / 2, grip!.y + ((target!.y + target!.height / 2 - grip!.y) * i) / steps);
      await page.waitForTimeout(20);
    }
    await page.mouse.up();
    await expect.poll(branchNames).toEqual(['Zeta', 'New Branch', 'Getting Started', 'Personal', 'Work']);

    // Delete a branch that is not selected: confirmation with its exact text.
    await branchRow('Personal').hover();
    await page.getByRole('button', { name: 'Delete Personal' }).click();
    const dialog = page.getByRole('dialog');
    await expect(dialog.getByRole('heading').textContent()).resolves.toBe('Delete Branch');
    await expect(dialog.textContent()).resolves.toContain(
      'Are you sure you want to delete "Personal" and all its leafs? This action cannot be undone.',
    );
    await dialog.getByRole('button', { name: 'Delete' }).click();
    await expect.poll(branchNames).toEqual(['Zeta', 'New Branch', 'Getting Started', 'Work']);

    // Delete the selected (and last opened) branch: the first one takes over.
    await branchRow('Work').click();
    await page.getByRole('heading', { name: 'Work' }).waitFor();
    await branchRow('Work').hover();
    await page.getByRole('button', { name: 'Delete Work' }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(branchNames).toEqual(['Zeta', 'New Branch', 'Getting Started']);
    await page.getByRole('heading', { name: 'Zeta' }).waitFor();
    await page.getByRole('button', { name: 'Done editing' }).click();
    // Outside edit mode the rows are plain again: no grip to drag by.
    await expect.poll(() => page.getByTestId('branch-grip').count()).toBe(0);

    await settle();
    const config = await loadConfig();
    expect(config.branch_order).toHaveLength(3);
    expect(config.last_branch_id).toBe(config.branch_order[0]);

    await open();
    expect(await branchNames()).toEqual(['Zeta', 'New Branch', 'Getting Started']);
    await page.getByRole('heading', { name: 'Zeta' }).waitFor();
    expect(await idOf('Zeta')).toBe(config.last_branch_id);
  });

  it('creates a leaf through Quick Create from Ctrl+Space in three steps', async () => {
    const before = await countLeafs();
    await page.keyboard.press('Control+Space');
    const input = page.getByRole('textbox', { name: 'Quick Create' });
    await input.waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Quick Create');
    await expect(input.getAttribute('placeholder')).resolves.toBe('Type to find a branch…');

    await input.pressSequentially('get');
    await expect.poll(() => page.getByRole('option').allTextContents()).toEqual(['Getting Started']);
    await input.press('Enter');
    await expect(input.getAttribute('placeholder')).resolves.toBe('Type to pick a note type…');
    await input.pressSequentially('bu');
    await input.press('Tab');
    await expect(input.getAttribute('placeholder')).resolves.toBe('Enter note title and press Enter…');
    const crumb = page.getByTestId('quick-create-breadcrumb');
    await expect(crumb.textContent()).resolves.toBe('Getting Started›Bug›Title');

    await input.pressSequentially('  Fix the gate ');
    await expect(page.getByTestId('quick-create-hint').textContent()).resolves.toBe('Press Enter to create "Fix the gate"');
    await input.press('Enter');
    await page.getByTestId('quick-create').waitFor({ state: 'detached' });

    await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
    await page.getByText('Fix the gate').first().waitFor();
    expect(await countLeafs()).toBe(before + 1);
  });

  it('creates a leaf with Ctrl+digit only for an existing leaf type', async () => {
    await call('save_config', {
      config: {
        ...(await loadConfig()),
        item_types: [
          { id: 'type-none', name: 'None', color: '#E0E0E0' },
          { id: 'type-1', name: 'Task', color: '#B5EAD7' },
        ],
      },
    });
    await open();
    await page.getByRole('heading', { name: 'Zeta' }).waitFor();
    const before = await countLeafs();

    await page.keyboard.press('Control+3');
    await page.waitForTimeout(500);
    expect(await countLeafs()).toBe(before);

    await page.keyboard.press('Control+2');
    await expect.poll(countLeafs).toBe(before + 1);
    // The new leaf opens in the note editor dialog.
    await page.getByRole('dialog').waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog').waitFor({ state: 'detached' });
  });

  it('catches up with a change made by another window when it regains the focus, keeping the sidebar order', async () => {
    const order = await branchNames();
    await branchRow('Getting Started').click();
    await page.getByText('Welcome to Vantrel v1.0.0').waitFor();
    await sql('execute', 'UPDATE items SET title = ? WHERE id = ?', ['Welcome, edited elsewhere', 'item-1']);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await page.getByText('Welcome, edited elsewhere').waitFor();
    expect(await branchNames()).toEqual(order);
  });

  it('saves the window size half a second after the last resize', async () => {
    await page.setViewportSize({ width: 1100, height: 700 });
    await page.waitForTimeout(100);
    await page.setViewportSize({ width: 1000, height: 650 });
    await expect.poll(() => call<{ width: number; height: number }>('load_window_size')).toEqual({ width: 1000, height: 650 });
  });

  it('logged no errors on the way', () => {
    expect(consoleErrors).toEqual([]);
  });
});

// Filter popover, Dashboard, tags, comments, detail panel and search against
// the real host in browser mode. Every change is checked in the database too.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { startHost, type RunningHost } from './support/host';
import { launchBrowser } from './support/browser';

const SHOTS = process.env.VANTREL_SCREENSHOTS ?? path.resolve(__dirname, '../build-screenshots');

let host: RunningHost;
let browser: Browser;
let page: Page;
let db = '';
const consoleErrors: string[] = [];

async function call<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return (await host.transport()(cmd, args)) as T;
}
const sql = (query: string, values: unknown[] = []) => call('sql.execute', { db, query, values });
const select = <T = Record<string, unknown>>(query: string, values: unknown[] = []) => call<T[]>('sql.select', { db, query, values });

const iso = (d: Date) => d.toISOString();
function localDay(offset: number, hour = 0): Date {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() + offset, hour);
}

const text = (t: string) => ({ type: 'text', text: t, format: 0, detail: 0, mode: 'normal', style: '', version: 1 });
const hashtag = (t: string) => ({ ...text(t), type: 'hashtag' });
const doc = (...children: unknown[]) =>
  JSON.stringify({ root: { type: 'root', children: [{ type: 'paragraph', children, direction: null, format: '', indent: 0, version: 1 }], direction: null, format: '', indent: 0, version: 1 } });

async function addLeaf(id: string, branch: string, title: string, followUp: Date | null, tags: string[], notes = '') {
  const now = iso(new Date());
  await sql(
    'INSERT INTO items (id, client_id, title, notes, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)',
    [id, branch, title, notes, now, now, 'none', 'type-1', followUp ? iso(followUp) : null, '', 'none'],
  );
  for (const tag of tags) await sql('INSERT INTO item_tags (item_id, tag_id) VALUES (?, ?)', [id, tag]);
}

const rows = () => page.locator('[role="row"][data-leaf-id]');
const rowTitles = () => page.$$eval('[role="row"][data-leaf-id]', (els) => els.map((r) => r.querySelector('[role="cell"]')?.textContent?.trim() ?? ''));
const cardTitles = () => page.$$eval('[data-testid="dashboard-card"]', (els) => els.map((c) => c.querySelector('.truncate')?.textContent ?? ''));
const sidebarItem = (name: string) => page.getByTestId('sidebar').getByText(name, { exact: true }).first();

async function openBranch(name: string) {
  await sidebarItem(name).click();
  await page.getByRole('heading', { name, exact: true }).waitFor();
}

async function selectRow(title: string) {
  await rows().filter({ hasText: title }).first().click();
  await page.getByTestId('leaf-detail-panel').waitFor();
}

async function shot(name: string) {
  await page.waitForTimeout(200);
  await page.screenshot({ path: path.join(SHOTS, `${name}-light.png`) });
  await page.evaluate(() => document.documentElement.classList.add('dark'));
  await page.waitForTimeout(100);
  await page.screenshot({ path: path.join(SHOTS, `${name}-dark.png`) });
  await page.evaluate(() => document.documentElement.classList.remove('dark'));
}

async function openFilterSection(section: string) {
  if (!(await page.getByTestId('filter-popover').isVisible().catch(() => false))) await page.getByTestId('filter-button').click();
  await page.getByTestId('filter-popover').getByRole('tab', { name: new RegExp(`^${section}`) }).click();
}

beforeAll(async () => {
  host = await startHost();
  browser = await launchBrowser();
  page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.on('console', (msg) => {
    if (msg.type() === 'error') consoleErrors.push(msg.text());
  });
  await page.goto(host.url);
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
  mkdirSync(SHOTS, { recursive: true });

  // Leafs of our own next to the sample data, written straight into the same database.
  const dbPath = await call<string>('get_database_path', { storageLocation: null });
  db = await call<string>('sql.load', { db: 'sqlite:' + dbPath });
  await addLeaf('item-budget', 'client-3', 'Budget plan', localDay(1, 9), ['tag-1'], doc(text('The budget review with '), hashtag('#important'), text(' people')));
  await addLeaf('item-untagged', 'client-3', 'Untagged follow-up', localDay(0, 18), []);
  await addLeaf('item-worktag', 'client-2', 'Tagged Work', localDay(2, 9), ['tag-3']);
  await page.reload();
  await page.getByRole('heading', { name: 'Getting Started' }).waitFor();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('search', () => {
  it('finds "#imp bud" with highlights and opens the leaf on a click', async () => {
    const field = page.getByTestId('search-field');
    await field.click();
    await expect.poll(() => page.getByTestId('search-suggestions').getByRole('option').count()).toBe(7);
    await field.fill('#imp bud');
    const panel = page.getByTestId('search-results');
    await panel.waitFor();
    await expect(panel.locator('header p').textContent()).resolves.toBe('1 result found');
    const result = panel.getByTestId('search-result');
    // The body's words join the title's once the note texts have arrived.
    await expect.poll(() => result.locator('mark').allTextContents()).toEqual(['Bud', 'bud']);
    expect(await panel.getByText('(1 item)').count()).toBe(1);
    await shot('search-results');
    await result.click();
    await page.getByRole('heading', { name: 'Work', exact: true }).waitFor();
    await expect(page.getByTestId('leaf-detail-panel').getByLabel('Title').inputValue()).resolves.toBe('Budget plan');
    expect(await panel.count()).toBe(0);
    expect(await field.inputValue()).toBe('');
  });

  it('applies a suggestion with the keyboard', async () => {
    const field = page.getByTestId('search-field');
    await field.fill('status:hol');
    await field.press('ArrowDown');
    await field.press('Enter');
    expect(await field.inputValue()).toBe('status:on-hold ');
    await page.getByRole('button', { name: 'Clear search' }).click();
    expect(await field.inputValue()).toBe('');
  });
});

describe('detail panel', () => {
  it('adds, edits and deletes comments', async () => {
    await openBranch('Work');
    await selectRow('Budget plan');
    const panel = page.getByTestId('leaf-detail-panel');
    await expect(panel.getByText('No comments yet.').count()).resolves.toBe(1);
    const box = panel.getByPlaceholder('Add a comment... (Ctrl+Enter to send)');
    await box.fill('   ');
    expect(await panel.getByRole('button', { name: 'Send' }).isDisabled()).toBe(true);
    await box.fill('  first words  ');
    await box.press('Control+Enter');
    await panel.locator('[data-comment-id]').first().waitFor();
    await expect.poll(() => select('SELECT text FROM comments WHERE item_id = ?', ['item-budget'])).toEqual([{ text: '  first words  ' }]);
    await box.fill('second');
    await panel.getByRole('button', { name: 'Send' }).click();
    await expect.poll(() => panel.locator('[data-comment-id]').allInnerTexts()).toHaveLength(2);
    // Newest first.
    expect((await panel.locator('[data-comment-id]').first().innerText()).startsWith('second')).toBe(true);

    const older = panel.locator('[data-comment-id]').nth(1);
    await older.hover();
    await older.getByRole('button', { name: 'Edit comment' }).click();
    await panel.locator('textarea').first().fill('  edited  ');
    await panel.getByRole('button', { name: 'Save' }).click();
    await expect.poll(() => select('SELECT text FROM comments WHERE item_id = ? ORDER BY timestamp', ['item-budget'])).toEqual([{ text: 'edited' }, { text: 'second' }]);
    await shot('detail-panel');

    for (let i = 0; i < 2; i++) {
      const first = panel.locator('[data-comment-id]').first();
      await first.hover();
      await first.getByRole('button', { name: 'Delete comment' }).click();
      await expect.poll(() => panel.locator('[data-comment-id]').count()).toBe(1 - i);
    }
    await panel.getByText('No comments yet.').waitFor();
    expect(await select('SELECT id FROM comments WHERE item_id = ?', ['item-budget'])).toEqual([]);
  });

  it('finds "hold" in the status picker and saves the choice', async () => {
    await page.getByTestId('status-picker').click();
    await page.getByPlaceholder('Search status...').fill('hold');
    const list = page.getByRole('listbox');
    await expect(list.getByRole('option').allInnerTexts()).resolves.toEqual(['On Hold']);
    expect(await list.getByText('Paused', { exact: true }).count()).toBe(1);
    await shot('status-picker');
    await page.getByPlaceholder('Search status...').fill('nothing like it');
    await page.getByText('No status found.').waitFor();
    await page.getByPlaceholder('Search status...').fill('hold');
    await list.getByRole('option', { name: 'On Hold' }).click();
    await expect.poll(() => select('SELECT status FROM items WHERE id = ?', ['item-budget'])).toEqual([{ status: 'on-hold' }]);
  });

  it('sets and removes the follow-up date from its calendar', async () => {
    const picker = page.getByTestId('follow-up-picker');
    await picker.click();
    const target = localDay(3);
    const key = `${target.getFullYear()}-${target.getMonth() + 1}-${target.getDate()}`;
    await page.locator(`[data-day="${key}"]`).first().click();
    await expect.poll(() => select('SELECT follow_up_date FROM items WHERE id = ?', ['item-budget'])).toEqual([{ follow_up_date: iso(target) }]);
    await page.getByRole('button', { name: 'Remove follow-up date' }).click();
    await expect.poll(() => select('SELECT follow_up_date FROM items WHERE id = ?', ['item-budget'])).toEqual([{ follow_up_date: null }]);
    await expect.poll(() => picker.innerText()).toBe('Pick a date');
    await page.keyboard.press('Escape');
    // Back to tomorrow for the dashboard checks below.
    await picker.click();
    const tomorrow = localDay(1);
    await page.locator(`[data-day="${tomorrow.getFullYear()}-${tomorrow.getMonth() + 1}-${tomorrow.getDate()}"]`).first().click();
    await expect.poll(() => select('SELECT follow_up_date FROM items WHERE id = ?', ['item-budget'])).toEqual([{ follow_up_date: iso(tomorrow) }]);
    await page.keyboard.press('Escape');
  });
});

describe('filter', () => {
  it('a tag filter hides untagged leafs in the tables but not on the Dashboard', async () => {
    await sidebarItem('All Leafs').click();
    await page.getByRole('heading', { name: 'All Leafs' }).waitFor();
    await rows().first().waitFor();
    expect(await rowTitles()).toContain('Untagged follow-up');

    await openFilterSection('Tags');
    await page.getByTestId('filter-popover').getByRole('button', { name: 'Important', exact: true }).click();
    await expect.poll(() => page.getByTestId('filter-button').innerText()).toBe('Filter\n1');
    await shot('filter-popover');
    await page.keyboard.press('Escape');
    await expect.poll(async () => (await rowTitles()).sort()).toEqual(['Budget plan', 'Support Vantrel', 'Welcome to Vantrel v1.0.0']);

    await sidebarItem('Dashboard').click();
    await page.getByTestId('dashboard').waitFor();
    await expect.poll(async () => (await cardTitles()).sort()).toEqual(['Budget plan', 'Support Vantrel', 'Untagged follow-up', 'Welcome to Vantrel v1.0.0']);
    expect(await page.locator('[data-section="today"] [data-testid="dashboard-card"]').count()).toBe(1);
    expect(await page.locator('[data-section="tomorrow"] [data-testid="dashboard-card"]').count()).toBe(1);
    await shot('dashboard');
  });

  it('deleting a tag from the popover removes it everywhere and turns its hashtags into text', async () => {
    await openFilterSection('Tags');
    await page.getByRole('button', { name: 'Delete tag Important from system' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByText('Delete tag "#Important"?').waitFor();
    expect(await dialog.innerText()).toContain('This will permanently remove the tag from all notes and their metadata. This cannot be undone.');
    await shot('delete-tag-confirmation');
    await dialog.getByRole('button', { name: 'Delete Tag' }).click();

    const hashtagNode = async () => {
      const [budget] = await select<{ notes: string }>('SELECT notes FROM items WHERE id = ?', ['item-budget']);
      return JSON.parse(budget.notes).root.children[0].children[1];
    };
    await expect.poll(hashtagNode).toMatchObject({ type: 'text', text: 'important' });
    expect(await select('SELECT id FROM tags WHERE id = ?', ['tag-1'])).toEqual([]);
    expect(await select('SELECT item_id FROM item_tags WHERE tag_id = ?', ['tag-1'])).toEqual([]);
    // The filter lost the tag: the badge is gone and the Dashboard shows every follow-up again.
    await expect.poll(() => page.getByTestId('filter-button').innerText()).toBe('Filter');
    await page.keyboard.press('Escape');
    await expect.poll(async () => (await cardTitles()).length).toBe(5);

    await page.reload();
    await page.getByTestId('sidebar').waitFor();
    await openFilterSection('Tags');
    expect(await page.getByTestId('filter-popover').getByRole('button', { name: 'Important', exact: true }).count()).toBe(0);
    await page.keyboard.press('Escape');
  });

  it('a follow-up range keeps dates after the start of its first day and before the start of its last', async () => {
    await sidebarItem('All Leafs').click();
    await page.getByRole('heading', { name: 'All Leafs' }).waitFor();
    await openFilterSection('Dates');
    // Blocks in order: Created, Updated, Follow Up.
    await page.getByTestId('filter-popover').getByRole('button', { name: 'Select date range' }).nth(2).click();
    const key = (d: Date) => `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}`;
    await page.locator(`[data-day="${key(localDay(0))}"]`).first().click();
    await shot('date-range-picker');
    await page.locator(`[data-day="${key(localDay(2))}"]`).first().click();
    await expect.poll(() => page.getByTestId('filter-button').innerText()).toBe('Filter\n1');
    await page.keyboard.press('Escape');
    // Budget plan is due tomorrow at 00:00, the untagged leaf today at 18:00; "Tagged Work" on the end day is out.
    await expect.poll(async () => (await rowTitles()).sort()).toEqual(['Budget plan', 'Untagged follow-up']);
    await openFilterSection('Dates');
    await page.getByRole('button', { name: 'Clear all' }).click();
    await expect.poll(() => page.getByTestId('filter-button').innerText()).toBe('Filter');
    await page.keyboard.press('Escape');
  });

  it('logged no errors', () => {
    expect(consoleErrors).toEqual([]);
  });
});

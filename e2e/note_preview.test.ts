// An editor window draws its note before the editor's code has loaded: a
// read-only picture of the first blocks, which the editor replaces at the
// same place. Nothing typed or clicked in that moment may reach the note.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import type { RunningHost } from './support/host';
import { PIXEL, emptyCaption, para, startOnSamples, text, writeBody } from './support/editorWindow';
import { getItem } from '../store';

let host: RunningHost;
let browser: Browser;

const LEAF = 'item-2';
const block = (type: string, children: object[], extra: object = {}) => ({ type, children, direction: null, format: '', indent: 0, version: 1, ...extra });
const code = (t: string, highlightType?: string) => ({ ...text(t), type: 'code-highlight', ...(highlightType ? { highlightType } : {}) });
const item = (t: string, extra: object = {}) => block('listitem', [text(t)], { value: 1, ...extra });
// More blocks than the editor builds at once, laid out with white space: any
// write of the note (a save of what the preview showed) would not be byte-identical.
const NOTE = JSON.stringify(
  {
    root: block('root', [
      block('heading', [text('A note with a bit of everything')], { tag: 'h1' }),
      para(text('Plain, '), { ...text('bold'), format: 1 }, text(' and '), { ...text('code'), format: 16 }),
      block('list', [item('first'), item('second')], { listType: 'bullet', start: 1, tag: 'ul' }),
      block('quote', [text('A quoted line.')]),
      // Stored as the highlighter leaves it, so that opening it changes nothing.
      block(
        'code',
        [code('let', 'keyword'), code(' x '), code('=', 'operator'), code(' '), code('1', 'number'), code(';', 'punctuation'), { type: 'linebreak', version: 1 }, code('x'), code('++', 'operator'), code(';', 'punctuation')],
        { language: 'javascript' },
      ),
      para({ type: 'image', version: 1, src: PIXEL, altText: 'dot', width: 160, height: 90, maxWidth: 500, showCaption: false, caption: emptyCaption }),
      block('list', [item('ticked', { checked: true }), item('open', { checked: false })], { listType: 'check', start: 1, tag: 'ul' }),
      ...Array.from({ length: 60 }, (_, i) => para(text(`Line ${i + 1}, long enough to wrap in a narrow window: ${'words '.repeat(i % 5 * 6)}end.`))),
    ]),
  },
  null,
  1,
);

beforeAll(async () => {
  ({ host, browser } = await startOnSamples());
  await writeBody(LEAF, NOTE);
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

/** Opens the window with its editor's code held back until `release` is called. */
async function openHeld(width: number): Promise<{ page: Page; release: () => void }> {
  const page = await browser.newPage({ viewport: { width, height: 700 } });
  let release!: () => void;
  const held = new Promise<void>((resolve) => (release = resolve));
  await page.route(/\/assets\/mountWindow-[^/]*\.js$/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(`${host.origin}/editor?id=${LEAF}&token=${host.token}`);
  return { page, release };
}

const tops = (page: Page, testId: string) =>
  page.evaluate(
    (id) => [...document.querySelector(`[data-testid="${id}"]`)!.children].slice(0, 40).map((b) => Math.round(b.getBoundingClientRect().top)),
    testId,
  );

describe('the note preview of an editor window', () => {
  it.each([
    ['narrow (the toolbar takes two rows)', 900],
    ['wide (one toolbar row)', 1300],
  ])('%s: the note is drawn before the editor, and the editor takes its place without moving it', async (_, width) => {
    const stored = (await getItem(LEAF))!;
    const { page, release } = await openHeld(width);
    const preview = page.getByTestId('note-preview');
    await preview.waitFor();
    expect(await preview.locator('h1').textContent()).toBe('A note with a bit of everything');
    expect(await page.getByTestId('note-editor').count()).toBe(0);
    const before = await tops(page, 'note-preview');

    // Typing, pasting and clicking into the picture do nothing.
    await preview.locator('p').nth(3).click();
    await page.mouse.click(width / 2, 30);
    await page.keyboard.type('typed into the preview');
    await page.keyboard.press('Enter');
    expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);

    release();
    await page.locator('[data-note-preview]').waitFor({ state: 'detached', timeout: 20_000 });
    const editor = page.getByTestId('note-editor');
    expect(await tops(page, 'note-editor')).toEqual(before);

    await expect.poll(() => editor.getAttribute('aria-busy'), { timeout: 20_000 }).toBeNull();
    expect(await editor.textContent()).not.toContain('typed into the preview');
    expect(await page.getByRole('textbox', { name: 'Title' }).inputValue()).toBe(stored.title);
    await page.close({ runBeforeUnload: true });
    const after = (await getItem(LEAF))!;
    expect(after.notes).toBe(NOTE);
    expect(after.updatedAt).toEqual(stored.updatedAt);
  });
});

// Editing commands on a real editor against the real host: slash menu,
// markdown and emoticon shortcuts, keyboard shortcuts, task lists, the
// wide-window chrome, the dialog's Escape rule while a menu is open, typed
// markdown patterns, the emoji picker, opening a stored note unchanged,
// paste over a selection, Tab indenting, the colour picker, the link editor,
// following links and read-only mode, "Clear", block dragging and the
// new-note dialog.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import type { RunningHost } from './support/host';
import { openLeafInWindow, startOnSamples } from './support/editorWindow';
import { createItem, getDatabase, getItem, updateItemWithNotes } from '../store';

let host: RunningHost;
let browser: Browser;
let wide: BrowserContext;
let narrow: BrowserContext;
const consoleErrors: string[] = [];

// Each test edits a fresh leaf of its own: a closing window may still write its leaf.
let LEAF = 'item-1';
let fresh = 0;
let BRANCH = '';
const EMPTY = JSON.stringify({
  root: {
    children: [{ children: [], direction: null, format: '', indent: 0, type: 'paragraph', version: 1, textFormat: 0, textStyle: '' }],
    direction: null, format: '', indent: 0, type: 'root', version: 1,
  },
});

const SAVED = { timeout: 10_000 };

type StoredNode = { type: string; children?: StoredNode[]; [key: string]: unknown };

/** The window saves what was typed when it loses the focus. */
async function saveNow(page: Page): Promise<void> {
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
}

/** The editor takes up a selection the browser made on its next frames. */
async function settle(page: Page): Promise<void> {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

async function storedBlocks(): Promise<StoredNode[]> {
  return JSON.parse((await getItem(LEAF))!.notes).root.children;
}

const openEditor = (context: BrowserContext) => openLeafInWindow(context, host, LEAF, consoleErrors);

beforeAll(async () => {
  ({ host, browser } = await startOnSamples());
  wide = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  narrow = await browser.newContext({ viewport: { width: 900, height: 800 } });
  const rows = await (await getDatabase()).select<{ client_id: string }>('SELECT client_id FROM items WHERE id = ?', ['item-1']);
  BRANCH = rows[0].client_id;
});

beforeEach(async () => {
  const model = (await getItem('item-1'))!;
  LEAF = `editing-${++fresh}`;
  await createItem(BRANCH, { ...model, id: LEAF, title: `Editing ${fresh}`, notes: EMPTY, tags: [], comments: [], createdAt: new Date(), updatedAt: new Date() });
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
  expect(consoleErrors).toEqual([]);
});

describe('editing commands', () => {
  it('"/3x4" offers the 3x4 table first and inserts 3 rows of 4 cells', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('/3x4');
    const menu = page.getByRole('listbox', { name: 'Commands' });
    await expect.poll(() => menu.getByRole('option').first().textContent()).toBe('3x4 Table');
    await page.keyboard.press('Enter');
    await expect.poll(() => editor.locator('table tr').count()).toBe(3);
    expect(await editor.locator('table tr').first().locator('th, td').count()).toBe(4);
    expect(await editor.textContent()).not.toContain('/3x4');
    await saveNow(page);
    await expect
      .poll(async () => (await storedBlocks()).find((b) => b.type === 'table')?.children?.map((r) => r.children!.length), SAVED)
      .toEqual([4, 4, 4]);
    // In an editor window there is no "New Note", and "/7" starts with the ten 7-row tables.
    await page.keyboard.type('/new');
    await expect.poll(() => menu.getByRole('option').allTextContents()).not.toContain('New Note');
    await page.keyboard.press('Escape');
    await page.close();
  });

  it('"/7" lists 7x1 to 7x10 Table before any command', async () => {
    const { page } = await openEditor(wide);
    await page.keyboard.type('/7');
    const options = page.getByRole('listbox', { name: 'Commands' }).getByRole('option');
    await expect.poll(async () => (await options.allTextContents()).slice(0, 10)).toEqual(
      Array.from({ length: 10 }, (_, i) => `7x${i + 1} Table`),
    );
    await page.close();
  });

  it('"## " makes a heading 2 and ":)" an emoji that one Backspace deletes', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('## Title');
    await expect.poll(() => editor.locator('h2').textContent()).toBe('Title');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Hi :)');
    const emoji = editor.locator('span.emoji.happysmile');
    await expect.poll(() => emoji.textContent()).toBe('🙂');
    await saveNow(page);
    await expect
      .poll(async () => (await storedBlocks())[1]?.children?.find((c) => c.type === 'emoji'), SAVED)
      .toMatchObject({ text: '🙂', className: 'emoji happysmile', mode: 'token' });
    await page.keyboard.press('Backspace');
    await expect.poll(() => emoji.count()).toBe(0);
    expect(await editor.locator('p').last().textContent()).toBe('Hi ');
    await page.close();
  });

  it('Ctrl+B makes the selection bold and Ctrl+Shift+8 a bulleted list, again back', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('strong words');
    await expect.poll(() => editor.textContent()).toBe('strong words');
    await page.keyboard.press('Shift+Home');
    await expect.poll(() => page.evaluate(() => String(window.getSelection()))).toBe('strong words');
    await settle(page);
    await page.keyboard.press('Control+b');
    await expect.poll(() => editor.locator('strong, b').first().textContent()).toBe('strong words');
    await expect(page.getByRole('button', { name: 'Bold (Ctrl+B)' }).getAttribute('aria-pressed')).resolves.toBe('true');
    await page.keyboard.press('End');
    await page.keyboard.press('Control+Shift+8');
    await expect.poll(() => editor.locator('ul > li').count()).toBe(1);
    await saveNow(page);
    await expect
      .poll(async () => (await storedBlocks())[0], SAVED)
      .toMatchObject({ type: 'list', listType: 'bullet', tag: 'ul', children: [{ type: 'listitem', children: [{ text: 'strong words', format: 1 }] }] });
    await page.keyboard.press('Control+Shift+8');
    await expect.poll(() => editor.locator('ul').count()).toBe(0);
    await page.close();
  });

  it('"/task" makes a task list whose ticked item is struck through', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('Buy milk');
    await page.keyboard.press('Home');
    await page.keyboard.type('/task');
    await expect.poll(() => page.getByRole('option').first().textContent()).toBe('Task List');
    await page.keyboard.press('Enter');
    const item = editor.locator('ul.ve-task-list > li');
    await expect.poll(() => item.textContent()).toBe('Buy milk');
    // The box is drawn before the text, at the item's left edge.
    const box = (await item.boundingBox())!;
    await page.mouse.click(box.x + 6, box.y + box.height / 2);
    await expect.poll(() => item.evaluate((li) => getComputedStyle(li).textDecorationLine)).toContain('line-through');
    await saveNow(page);
    await expect
      .poll(async () => (await storedBlocks())[0], SAVED)
      .toMatchObject({ type: 'task-list', listType: 'check', children: [{ type: 'listitem', checked: true }] });
    await page.close();
  });

  it('a wide window shows the block handle and the format bar; a 900-pixel one neither', async () => {
    for (const [context, shown] of [[wide, 1], [narrow, 0]] as const) {
      const { page, editor } = await openEditor(context);
      await page.keyboard.type('Some words to select');
      await page.keyboard.press('Shift+Home');
      await editor.locator('p').first().hover();
      await page.waitForTimeout(300);
      expect(await page.locator('[role="toolbar"][aria-label="Text format"]').count()).toBe(shown);
      expect(await page.getByRole('button', { name: 'Click to add below' }).count()).toBe(shown);
      await page.close();
    }
  });
});

describe('note editor dialog', () => {
  it('Escape closes the slash menu first and only then the dialog', async () => {
    const page = await wide.newPage();
    await page.goto(host.url);
    const row = page.locator('[role="row"][data-leaf-id]').filter({ hasText: 'Welcome to Vantrel' }).first();
    await row.waitFor();
    await row.dblclick();
    const dialog = page.getByRole('dialog', { name: 'Edit Note' });
    const editor = dialog.getByTestId('note-editor');
    await editor.waitFor();
    await editor.click();
    await page.keyboard.type(' /');
    const menu = page.getByRole('listbox', { name: 'Commands' });
    await menu.waitFor();
    expect(await menu.getByRole('option').allTextContents()).toContain('New Note');
    await page.keyboard.press('Escape');
    await menu.waitFor({ state: 'detached' });
    await page.waitForTimeout(200);
    expect(await dialog.count()).toBe(1);
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    await page.close();
  });
});

describe('links and typed transforms', () => {
  it('Ctrl+K opens the link editor; an unsafe address is stored as about:blank; typed addresses and words transform', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('site');
    await page.keyboard.press('Shift+Home');
    await settle(page);
    await page.keyboard.press('Control+k');
    const field = page.getByRole('textbox', { name: 'Link address' });
    await expect.poll(() => field.inputValue()).toBe('https://');
    await field.fill('javascript:alert(1)');
    await field.press('Enter');
    await expect.poll(() => editor.locator('a').getAttribute('href')).toBe('about:blank');
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await page.keyboard.type('see www.example.com and congrats ');
    await expect.poll(() => editor.locator('.ve-keyword').textContent()).toBe('congrats');
    await saveNow(page);
    await expect
      .poll(async () => (await storedBlocks()).map((b) => b.children?.filter((c) => c.type !== 'text').map((c) => [c.type, c.url ?? c.text])), SAVED)
      .toEqual([[['link', 'about:blank']], [['autolink', 'https://www.example.com'], ['keyword', 'congrats']]]);
    await page.close();
  });
});

const textOf = (node: StoredNode): string =>
  (node.children ?? []).map((c) => (c.type === 'linebreak' ? '\n' : typeof c.text === 'string' ? c.text : textOf(c))).join('');

describe('markdown conversion', () => {
  it('"Convert From Markdown" writes the document as one markdown block and reads it back', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('# Plan');
    await page.keyboard.press('Enter');
    await page.keyboard.type('- milk');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Some **bold** words');
    await saveNow(page);
    const shape = async () => (await storedBlocks()).map((b) => [b.type, b.listType ?? b.tag ?? b.language ?? '', textOf(b)]);
    const document = [['heading', 'h1', 'Plan'], ['list', 'bullet', 'milk'], ['paragraph', '', 'Some bold words']];
    await expect.poll(shape, SAVED).toEqual(document);
    const convert = page.getByRole('button', { name: 'Convert From Markdown' });
    await convert.click();
    await saveNow(page);
    await expect.poll(shape, SAVED).toEqual([['code', 'markdown', '# Plan\n- milk\nSome **bold** words']]);
    await convert.click();
    await saveNow(page);
    await expect.poll(shape, SAVED).toEqual(document);
    expect(await editor.locator('strong, b').first().textContent()).toBe('bold');
    await page.close();
  });
});

// A picture the page can show without any network.
const PIXEL = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8/5+hHgAHggJ/PchI7wAAAABJRU5ErkJggg==';

describe('typed patterns', () => {
  const inline = (node: object) => ({ type: 'paragraph', children: expect.arrayContaining([expect.objectContaining(node)]) });
  it.each([
    ['# ', 'Big', { type: 'heading', tag: 'h1' }],
    ['### ', 'Small', { type: 'heading', tag: 'h3' }],
    ['> ', 'Said', { type: 'quote' }],
    ['1. ', 'First', { type: 'list', listType: 'number' }],
    ['- ', 'Item', { type: 'list', listType: 'bullet' }],
    ['[ ] ', 'Todo', { type: 'list', listType: 'check' }],
    ['``` ', 'let x', { type: 'code' }],
    ['--- ', '', { type: 'horizontalrule' }],
    ['a **bold** b', '', inline({ text: 'bold', format: 1 })],
    ['an *italic* c', '', inline({ text: 'italic', format: 2 })],
    ['sum $x^2$', '', inline({ type: 'equation', equation: 'x^2', inline: true })],
    [`![dot](${PIXEL})`, '', inline({ type: 'image', src: PIXEL, altText: 'dot', maxWidth: 800 })],
  ])('"%s" then "%s"', async (pattern, after, expected) => {
    const { page } = await openEditor(wide);
    await page.keyboard.type(pattern);
    if (after) await page.keyboard.type(after);
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks())[0], SAVED).toMatchObject(expected);
    await page.close();
  });
});

describe('emoji picker and block handle', () => {
  it('":" and letters offer at most ten emoji by name; choosing one replaces the query; ":tada:" becomes its emoji', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('Hi :smil');
    const options = page.getByRole('listbox', { name: 'Emoji' }).getByRole('option');
    await expect.poll(() => options.count()).toBeGreaterThan(0);
    expect(await options.count()).toBeLessThanOrEqual(10);
    const first = (await options.first().textContent())!;
    await page.keyboard.press('Enter');
    await expect.poll(() => editor.textContent()).not.toContain(':smil');
    const chosen = (await editor.textContent())!.slice(3);
    expect(first).toContain(chosen.trim());
    await page.keyboard.type(' :tada:');
    await expect.poll(() => editor.textContent()).toContain('🎉');
    await page.close();
  });

  it('the block handle "+" adds a paragraph below the hovered block', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('first');
    await page.keyboard.press('Enter');
    await page.keyboard.type('second');
    await editor.locator('p').first().hover();
    await page.getByRole('button', { name: 'Click to add below' }).click();
    await page.keyboard.type('between');
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks()).map(textOf), SAVED).toEqual(['first', 'between', 'second']);
    await page.close();
  });
});

describe('stored documents', () => {
  it('opening and closing a stored note with plain addresses writes nothing', async () => {
    const body = JSON.stringify({
      root: {
        type: 'root', direction: null, format: '', indent: 0, version: 1,
        children: [{
          type: 'paragraph', direction: null, format: '', indent: 0, version: 1, textFormat: 0, textStyle: '',
          children: [{ type: 'text', text: 'see www.example.com or mail me@example.com', detail: 0, format: 0, mode: 'normal', style: '', version: 1 }],
        }],
      },
    });
    const leaf = (await getItem(LEAF))!;
    await updateItemWithNotes({ ...leaf, notes: body, updatedAt: new Date(Date.now() - 60_000) });
    const before = (await getItem(LEAF))!;
    const page = await wide.newPage();
    await page.goto(host.url);
    const row = page.locator('[role="row"][data-leaf-id]').filter({ hasText: before.title }).first();
    await row.waitFor();
    await row.dblclick();
    const dialog = page.getByRole('dialog', { name: 'Edit Note' });
    await expect.poll(() => dialog.getByTestId('note-editor').textContent()).toContain('www.example.com');
    await page.waitForTimeout(500);
    await dialog.getByRole('button', { name: 'Close' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.waitForTimeout(500);
    const after = (await getItem(LEAF))!;
    expect(after.notes).toBe(before.notes);
    expect(after.updatedAt.getTime()).toBe(before.updatedAt.getTime());
    await page.close();
  });
});

/** The text of the first block, selected with Shift+Home once the editor has taken it up. */
async function typeAndSelect(page: Page, text: string): Promise<void> {
  await page.keyboard.type(text);
  await page.keyboard.press('Shift+Home');
  await expect.poll(() => page.evaluate(() => String(window.getSelection()))).toBe(text);
  await settle(page);
}

describe('paste', () => {
  it.each([
    ['https://example.com/docs', [{ type: 'link', url: 'https://example.com/docs', children: [{ text: 'docs' }] }]],
    ['www.example.com', [{ type: 'link', url: 'https://www.example.com', children: [{ text: 'docs' }] }]],
    ['javascript:alert(1)', [{ type: 'text', text: 'javascript:alert(1)' }]],
  ])('"%s" pasted over selected text', async (pasted, stored) => {
    const { page, editor } = await openEditor(wide);
    await typeAndSelect(page, 'docs');
    await editor.evaluate((root, text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      root.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, pasted);
    await expect.poll(() => editor.textContent()).toBe(stored[0].type === 'link' ? 'docs' : pasted);
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks())[0]?.children, SAVED).toMatchObject(stored);
    await page.close();
  });
});

describe('Tab and Shift+Tab', () => {
  // Home puts the caret at the start of "para", End after it.
  it.each([
    ['Home', ['Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab'], { indent: 6, children: [{ text: 'para' }] }],
    ['Home', ['Tab', 'Tab', 'Shift+Tab'], { indent: 1, children: [{ text: 'para' }] }],
    ['End', ['Tab'], { indent: 0, children: [{ text: 'para' }, { type: 'tab', text: '\t' }] }],
  ])('%s then %j', async (where, keys, expected) => {
    const { page } = await openEditor(wide);
    await page.keyboard.type('para');
    await page.keyboard.press(where);
    await settle(page);
    for (const key of keys) await page.keyboard.press(key);
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks())[0], SAVED).toMatchObject({ type: 'paragraph', ...expected });
    await page.close();
  });
});

/** Contrast ratio (1 to 21) of two colours given as red, green and blue (0 to 255). */
function contrast(a: number[], b: number[]): number {
  const luminance = (rgb: number[]) => {
    const [r, g, bl] = rgb.map((v) => {
      const c = v / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

/** Red, green and blue of a CSS colour in any notation the page knows, as the page paints it. */
const rgbOf = (page: Page, css: string) =>
  page.evaluate((colour) => {
    const paint = document.createElement('canvas').getContext('2d')!;
    paint.fillStyle = colour;
    paint.fillRect(0, 0, 1, 1);
    return [...paint.getImageData(0, 0, 1, 1).data.slice(0, 3)];
  }, css);

/** The first colour drawn behind the element (an ancestor's background). */
const backdrop = (l: Locator) =>
  l.evaluate((el) => {
    for (let e = el.parentElement; e; e = e.parentElement) {
      const c = getComputedStyle(e).backgroundColor;
      if (c !== 'rgba(0, 0, 0, 0)' && c !== 'transparent') return c;
    }
    return 'rgb(255, 255, 255)';
  });

describe('colour picker', () => {
  it('with no colour set the swatches follow the theme and links stay readable; a chosen colour shows in its swatch', async () => {
    const { page, editor } = await openEditor(wide);
    await page.keyboard.type('www.first.test #plan plain');
    const swatch = (name: string) => page.getByRole('button', { name }).locator('span');
    const fill = (l: Locator) => l.evaluate((el) => getComputedStyle(el).backgroundColor);
    const link = editor.locator('a');
    const hashtag = editor.locator('.ve-hashtag');
    for (const dark of [false, true]) {
      await page.evaluate((on) => document.documentElement.classList.toggle('dark', on), dark);
      const textSwatch = swatch('Formatting text color');
      // Drawn like the theme's text, so it stands out from the toolbar (black would vanish in the dark).
      const onToolbar = contrast(await rgbOf(page, await fill(textSwatch)), await rgbOf(page, await backdrop(textSwatch)));
      expect(onToolbar, `text swatch, dark ${dark}`).toBeGreaterThan(3);
      expect(await fill(swatch('Formatting background color')), `no background, dark ${dark}`).toBe('rgba(0, 0, 0, 0)');
      for (const [name, text] of [['link', link], ['hashtag', hashtag]] as const) {
        const colour = await text.evaluate((el) => getComputedStyle(el).color);
        expect(contrast(await rgbOf(page, colour), await rgbOf(page, await backdrop(text))), `${name}, dark ${dark}`).toBeGreaterThanOrEqual(4.5);
      }
    }
    for (let i = 0; i < 'plain'.length; i++) await page.keyboard.press('Shift+ArrowLeft');
    await settle(page);
    await page.getByRole('button', { name: 'Formatting background color' }).click();
    await page.getByRole('button', { name: '#f8e71c' }).click();
    await expect.poll(() => fill(swatch('Formatting background color'))).toBe('rgb(248, 231, 28)');
    await page.evaluate(() => document.documentElement.classList.remove('dark'));
    await page.close();
  });

  it('a preset and then a typed Hex colour the selection while the picker stays open; Escape returns to the same selection', async () => {
    const { page, editor } = await openEditor(wide);
    await typeAndSelect(page, 'red');
    await page.getByRole('button', { name: 'Formatting text color' }).click();
    await page.getByRole('button', { name: '#d0021b' }).click();
    const hex = page.getByRole('textbox', { name: 'Hex' });
    const color = () => editor.locator('span').first().evaluate((s) => s.style.color);
    await expect.poll(color).toBe('rgb(208, 2, 27)');
    expect(await hex.inputValue()).toBe('#d0021b');
    // Typed key by key: the field keeps the focus once the text is a colour.
    await hex.selectText();
    await hex.pressSequentially('#417505');
    await expect.poll(color).toBe('rgb(65, 117, 5)');
    expect(await hex.evaluate((input) => input === document.activeElement)).toBe(true);
    await page.keyboard.press('Escape');
    await hex.waitFor({ state: 'detached' });
    await settle(page);
    await page.keyboard.press('Control+b');
    await saveNow(page);
    await expect
      .poll(async () => (await storedBlocks())[0]?.children, SAVED)
      .toMatchObject([{ text: 'red', format: 1, style: 'color: #417505;' }]);
    await page.close();
  });
});

describe('link editor', () => {
  const makers = {
    // Ctrl+K on "site", then an address confirmed in the editor's field.
    'a link': async (page: Page) => {
      await typeAndSelect(page, 'site');
      await page.keyboard.press('Control+k');
      const field = page.getByRole('textbox', { name: 'Link address' });
      await expect.poll(() => field.inputValue()).toBe('https://');
      await field.fill('https://first.test');
      await field.press('Enter');
    },
    // A typed address becomes an automatic link.
    'an automatic link': async (page: Page) => {
      await page.keyboard.type('www.first.test ');
    },
  };
  it.each([
    ['a link', 'Edit link', [{ type: 'link', url: 'https://second.test', rel: 'noreferrer', children: [{ text: 'site' }] }]],
    ['a link', 'Delete link', [{ type: 'text', text: 'site' }]],
    ['an automatic link', 'Edit link', [{ type: 'link', url: 'https://second.test', children: [{ text: 'www.first.test' }] }, { text: ' ' }]],
    ['an automatic link', 'Delete link', [{ type: 'autolink', isUnlinked: true, children: [{ text: 'www.first.test' }] }, { text: ' ' }]],
  ] as const)('%s, then "%s" in the link editor', async (kind, action, stored) => {
    const { page, editor } = await openEditor(wide);
    await makers[kind](page);
    await editor.locator('a').click();
    const shown = page.locator('.ve-link-editor a');
    await expect.poll(() => shown.textContent()).toMatch(/first\.test$/);
    await page.getByRole('button', { name: action }).click();
    if (action === 'Edit link') {
      const field = page.getByRole('textbox', { name: 'Link address' });
      await field.fill('https://second.test');
      await page.getByRole('button', { name: 'Confirm' }).click();
      await expect.poll(() => editor.locator('a').getAttribute('href')).toBe('https://second.test');
    } else {
      await expect.poll(() => page.locator('.ve-link-editor').count()).toBe(0);
    }
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks())[0]?.children, SAVED).toMatchObject(stored);
    await page.close();
  });
});

describe('following links', () => {
  it('Ctrl+click opens a link in a new window; a plain click only while read-only, where nothing can be typed', async () => {
    const text = (t: string) => ({ type: 'text', text: t, detail: 0, format: 0, mode: 'normal', style: '', version: 1 });
    const link = (t: string, url: string) => ({
      type: 'link', url, rel: 'noreferrer', target: null, title: null, direction: null, format: '', indent: 0, version: 1, children: [text(t)],
    });
    const body = JSON.stringify({
      root: {
        type: 'root', direction: null, format: '', indent: 0, version: 1,
        children: [{
          type: 'paragraph', direction: null, format: '', indent: 0, version: 1, textFormat: 0, textStyle: '',
          children: [link('one', 'https://one.example/'), text(' and '), link('two', 'https://two.example/')],
        }],
      },
    });
    await updateItemWithNotes({ ...(await getItem(LEAF))!, notes: body });
    // The opened windows' requests never leave the machine.
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
    const opened: string[] = [];
    await context.route(/^https:\/\/(one|two)\.example\//, (route) => {
      opened.push(route.request().url());
      return route.fulfill({ contentType: 'text/plain', body: 'opened' });
    });
    const { page, editor } = await openEditor(context);
    const one = editor.locator('a', { hasText: 'one' });
    const two = editor.locator('a', { hasText: 'two' });
    // Editable: a plain click only places the caret; Ctrl+click opens.
    await one.click();
    await two.click({ modifiers: ['Control'] });
    await expect.poll(() => opened).toEqual(['https://two.example/']);
    await page.getByRole('button', { name: 'Read-Only Mode' }).click();
    expect(await page.getByRole('button', { name: 'Bold (Ctrl+B)' }).isDisabled()).toBe(true);
    await one.click();
    await expect.poll(() => opened).toEqual(['https://two.example/', 'https://one.example/']);
    await page.keyboard.type('typed');
    await page.getByRole('button', { name: 'Read-Only Mode' }).click();
    expect(await editor.textContent()).toBe('one and two');
    await context.close();
  });
});

describe('whole-document actions', () => {
  it('"Clear" asks first; Cancel and the "X" keep the text, Clear leaves one empty paragraph with the caret in it', async () => {
    const { page, editor } = await openEditor(wide);
    const clear = page.getByRole('button', { name: 'Clear', exact: true });
    expect(await clear.isDisabled()).toBe(true);
    await page.keyboard.type('gone soon');
    await expect.poll(() => clear.isDisabled()).toBe(false);
    const dialog = page.getByRole('dialog', { name: 'Clear editor' });
    for (const answer of ['Cancel', 'Close modal', 'Clear']) {
      await clear.click();
      await expect.poll(() => dialog.textContent()).toContain('Are you sure you want to clear the editor?');
      await dialog.getByRole('button', { name: answer, exact: true }).click();
      await dialog.waitFor({ state: 'detached' });
      if (answer !== 'Clear') expect(await editor.textContent()).toBe('gone soon');
    }
    await expect.poll(() => editor.textContent()).toBe('');
    expect(await clear.isDisabled()).toBe(true);
    await page.keyboard.type('fresh');
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks()).map((b) => [b.type, textOf(b)]), SAVED).toEqual([['paragraph', 'fresh']]);
    await page.close();
  });
});

describe('alignment, indent and font size shortcuts', () => {
  it.each([
    ['Control+Shift+E', { format: 'center' }],
    ['Control+Shift+R', { format: 'right' }],
    ['Control+Shift+J', { format: 'justify' }],
    ['Control+Shift+L', { format: 'left' }],
    ['Control+BracketRight', { indent: 1 }],
    ['Control+Shift+Period', { children: [{ text: 'words', style: 'font-size: 17px;' }] }],
    ['Control+Shift+Comma', { children: [{ text: 'words', style: 'font-size: 13px;' }] }],
  ])('%s', async (keys, expected) => {
    const { page } = await openEditor(wide);
    await typeAndSelect(page, 'words');
    await page.keyboard.press(keys);
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks())[0], SAVED).toMatchObject({ type: 'paragraph', ...expected });
    await page.close();
  });
});

describe('block handle drag', () => {
  it('dragging the grip of the first block below the third moves it there', async () => {
    const { page, editor } = await openEditor(wide);
    for (const [i, word] of ['first', 'second', 'third'].entries()) {
      if (i > 0) await page.keyboard.press('Enter');
      await page.keyboard.type(word);
    }
    await editor.locator('p').first().hover();
    const grip = page.getByTitle('Drag to move');
    await grip.waitFor();
    const from = (await grip.boundingBox())!;
    const to = (await editor.locator('p').nth(2).boundingBox())!;
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(to.x + 20, to.y + to.height - 2, { steps: 8 });
    await page.mouse.up();
    await saveNow(page);
    await expect.poll(async () => (await storedBlocks()).map(textOf), SAVED).toEqual(['second', 'third', 'first']);
    await page.close();
  });
});

describe('new-note dialog', () => {
  it('"/new" in the note editor dialog: a type by keys, Escape back a step, then a title creates the leaf and the note keeps its text', async () => {
    const page = await wide.newPage();
    await page.goto(host.url);
    const leaf = (await getItem(LEAF))!;
    const row = page.locator('[role="row"][data-leaf-id]').filter({ hasText: leaf.title }).first();
    await row.waitFor();
    await row.dblclick();
    const editorDialog = page.getByRole('dialog', { name: 'Edit Note' });
    const editor = editorDialog.getByTestId('note-editor');
    await editor.click();
    await page.keyboard.type('kept /new');
    const menu = page.getByRole('listbox', { name: 'Commands' });
    await expect.poll(() => menu.getByRole('option').first().textContent()).toBe('New Note');
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Create New Note' });
    await expect.poll(() => dialog.textContent()).toContain('Select note type:');
    expect(await dialog.textContent()).toContain('↑↓ or Tab to navigate · Enter to select');
    expect(await dialog.getByRole('button', { name: 'Close modal' }).count()).toBe(1);
    const types = dialog.locator('button:not([aria-label="Close modal"])');
    const names = await types.allTextContents();
    expect(names.slice(0, 3)).toEqual(['None', 'Task', 'Bug']);
    // Down, Tab, then Up: the third type is focused after two steps and one back.
    for (const key of ['ArrowDown', 'Tab', 'Tab', 'ArrowUp']) await page.keyboard.press(key);
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Bug');
    await page.keyboard.press('Enter');
    const title = dialog.getByRole('textbox', { name: 'Note title' });
    await expect.poll(() => title.evaluate((input) => input === document.activeElement)).toBe(true);
    expect(await dialog.getByRole('button', { name: 'Create' }).isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog.textContent()).toContain('Select note type:');
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('None');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await title.fill('  Fresh idea  ');
    await title.press('Enter');
    await dialog.waitFor({ state: 'detached' });
    expect(await editorDialog.count()).toBe(1);
    // The leaf is written after the dialog has closed.
    const made = async () =>
      (await getDatabase()).select<{ type_id: string; client_id: string }>('SELECT type_id, client_id FROM items WHERE title = ?', [
        'Fresh idea',
      ]);
    await expect.poll(made, SAVED).toEqual([{ type_id: 'type-1', client_id: BRANCH }]);
    await expect.poll(() => editor.textContent()).toBe('kept ');
    await page.close();
  });
});

// Embedded objects in an editor window against the real host: their views,
// their insert dialogs (opened through the insert command, as the menus do),
// picture drops and resizing, formula editing, the date picker and code
// blocks, with screenshots of every object in both themes.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Browser, Page } from 'playwright-core';
import type { RunningHost } from './support/host';
import { emptyCaption, para, PIXEL, savedBody, startOnSamples, text, writeBody } from './support/editorWindow';

let host: RunningHost;
let browser: Browser;
let page: Page;
const shots = process.env.VANTREL_SHOTS ?? path.join(process.cwd(), 'build', 'shots');

const cell = (header: number, t = '') => ({ type: 'tablecell', children: [para(...(t ? [text(t)] : []))], direction: null, format: '', indent: 0, version: 1, backgroundColor: null, colSpan: 1, headerState: header, rowSpan: 1 });
const row = (...cells: object[]) => ({ type: 'tablerow', children: cells, direction: null, format: '', indent: 0, version: 1 });
// The editor window saves on its own timer.
const SAVED = { timeout: 15_000 };
const stamp = new Date(2025, 2, 4, 14, 30).toISOString();

const everyObject = () =>
  JSON.stringify({
    root: {
      type: 'root',
      direction: null,
      format: '',
      indent: 0,
      version: 1,
      children: [
        para(text('Objects')),
        {
          type: 'table', children: [row(cell(3, 'Name'), cell(1, 'Qty'), cell(1)), row(cell(2, 'Pens'), cell(0, '4'), cell(0))],
          direction: null, format: '', indent: 0, version: 1, colWidths: [92, 92, 92],
        },
        para({ type: 'image', version: 1, altText: 'dot', caption: emptyCaption, height: 60, maxWidth: 500, showCaption: false, src: PIXEL, width: 120 }),
        { type: 'poll', version: 1, question: 'Lunch?', options: [{ text: 'Pizza', uid: 'aaaaa', votes: ['Cat'] }, { text: 'Salad', uid: 'bbbbb', votes: [] }] },
        para(text('Due '), { type: 'datetime', version: 1, dateTime: stamp }, text(' and '), { type: 'equation', version: 1, equation: 'e^{i\\pi}+1=0', inline: true }),
        { type: 'equation', version: 1, equation: '\\frac{a}{b', inline: false },
        {
          type: 'collapsible-container', version: 1, open: true, direction: null, format: '', indent: 0,
          children: [
            { type: 'collapsible-title', version: 1, direction: null, format: '', indent: 0, children: [para(text('Details'))] },
            { type: 'collapsible-content', version: 1, direction: null, format: '', indent: 0, children: [para(text('Inside'))] },
          ],
        },
        {
          type: 'layout-container', version: 1, templateColumns: '1fr 2fr', direction: null, format: '', indent: 0,
          children: [
            { type: 'layout-item', version: 1, direction: null, format: '', indent: 0, children: [para(text('Left'))] },
            { type: 'layout-item', version: 1, direction: null, format: '', indent: 0, children: [para(text('Right'))] },
          ],
        },
        { type: 'horizontalrule', version: 1 },
        { type: 'page-break', version: 1 },
        { type: 'sticky', version: 1, caption: emptyCaption, color: 'yellow', xOffset: 420, yOffset: 40 },
        {
          type: 'code', version: 1, language: 'javascript', direction: null, format: '', indent: 0,
          children: [{ ...text('let a = 1;'), type: 'code-highlight' }, { type: 'linebreak', version: 1 }],
        },
      ],
    },
  });

async function openEditor(id: string): Promise<Page> {
  const p = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await p.goto(`${host.origin}/editor?id=${encodeURIComponent(id)}&token=${host.token}`);
  await p.getByTestId('note-editor').waitFor();
  return p;
}

const saved = () => savedBody(page, 'item-1');

/** Dispatches the insert command the way the Insert menu does. */
async function insertObject(p: Page, request: object): Promise<void> {
  await p.evaluate((req) => {
    const root = document.querySelector('[data-testid="note-editor"]') as unknown as {
      __lexicalEditor: { _commands: Map<{ type?: string }, unknown>; dispatchCommand: (c: unknown, p: unknown) => boolean };
    };
    const editor = root.__lexicalEditor;
    const command = [...editor._commands.keys()].find((c) => c.type === 'INSERT_OBJECT_COMMAND');
    editor.dispatchCommand(command, req);
  }, request);
}

/** Two frames: the editor has taken up the caret the browser moved. */
const settled = (p: Page) => p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

/** Presses keys at a person's pace rather than all within one frame. */
async function press(p: Page, ...keys: string[]): Promise<void> {
  for (const key of keys) {
    await p.keyboard.press(key);
    await settled(p);
  }
}

/** Puts the caret at the start of the first code block's first line. */
async function caretInCode(p: Page): Promise<void> {
  await p.locator('.ve-code span').first().click();
  await settled(p);
  await press(p, 'Home');
}

type Block = { type: string; children?: Block[]; text?: string };
const codeText = (code: Block) => code.children!.map((c) => c.text ?? '\n').join('');

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  ({ host, browser } = await startOnSamples());
  await writeBody('item-1', everyObject());
  page = await openEditor('item-1');
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('objects in an editor window', () => {
  it('draws every object in both themes', async () => {
    await page.locator('.ve-poll').waitFor();
    await page.locator('.katex').first().waitFor();
    for (const theme of ['light', 'dark']) {
      await page.evaluate((dark) => document.documentElement.classList.toggle('dark', dark), theme === 'dark');
      await page.screenshot({ path: path.join(shots, `objects-${theme}.png`), fullPage: true });
    }
    await page.evaluate(() => document.documentElement.classList.remove('dark'));
    // A faulty formula shows its error in red instead of stopping the editor.
    await expect.poll(() => page.locator('.katex-error').first().getAttribute('style')).toContain('#cc0000');
  });

  it('a 14:30 date stamp shows the time', async () => {
    await expect.poll(() => page.locator('.ve-datetime-pill').textContent()).toBe('Tue Mar 04 2025 14:30');
  });

  // Each row starts from what the row before stored: the stamp moves on.
  it.each([
    { how: 'ArrowRight, Enter', keys: ['ArrowRight', 'Enter'], shown: 'Wed Mar 05 2025 14:30', month: 'March' },
    { how: 'four weeks down into April, Enter', keys: ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter'], shown: 'Wed Apr 02 2025 14:30', month: 'April' },
    { how: 'a click on the 10th', day: '2025-04-10', shown: 'Thu Apr 10 2025 14:30', month: 'April' },
  ])('the date picker chooses a day by $how, at the stamp’s time', async ({ keys, day, shown, month }) => {
    const pill = page.locator('.ve-datetime-pill');
    const picker = page.getByRole('dialog', { name: 'Date' });
    await pill.click();
    await picker.waitFor();
    // The stored day has the focus, so the keys work at once.
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('.ve-date-picker') !== null)).toBe(true);
    if (keys) await press(page, ...keys);
    else await picker.locator(`[data-day="${day}"] button`).click();
    await expect.poll(() => pill.textContent()).toBe(shown);
    expect(await picker.getByRole('combobox', { name: 'Month' }).locator('option:checked').textContent()).toBe(month);
    const [weekday, mon, date, year, time] = shown.split(' ');
    const stored = new Date(`${mon} ${date} ${year} ${time}`).toISOString();
    await expect.poll(async () => (await saved()).includes(`"dateTime":"${stored}"`), SAVED).toBe(true);
    expect(weekday).toBe(new Date(stored).toDateString().slice(0, 3));
    // Escape closes the picker.
    await page.keyboard.press('Escape');
    await picker.waitFor({ state: 'detached' });
  });

  it.each([
    { which: 'inline', tex: 'x^2+y^2', leave: 'Escape' },
    { which: 'block', tex: '\\frac{a}{b}', leave: 'a click elsewhere' },
  ])('a double click edits the $which formula; $leave stores the text', async ({ which, tex, leave }) => {
    const formula = page.locator(`.ve-equation:has(.ve-equation-${which})`).first();
    await formula.dblclick();
    const field = page.getByRole('textbox', { name: 'Equation' });
    await field.waitFor();
    await field.fill(tex);
    if (leave === 'Escape') {
      await field.press('Escape');
      await field.waitFor({ state: 'detached' });
      // The caret is after the formula.
      await settled(page);
      await page.keyboard.type('!');
    } else {
      await page.locator('.ve-paragraph').first().click();
      await field.waitFor({ state: 'detached' });
    }
    await expect
      .poll(async () => {
        const body = JSON.parse(await saved());
        const found: { equation: string; inline: boolean; after?: string }[] = [];
        const walk = (nodes: (Block & { equation?: string; inline?: boolean })[]) =>
          nodes.forEach((n, i) => {
            if (n.type === 'equation') found.push({ equation: n.equation!, inline: n.inline!, after: nodes[i + 1]?.text });
            walk((n.children ?? []) as never);
          });
        walk(body.root.children);
        return found.find((f) => f.inline === (which === 'inline'));
      }, SAVED)
      .toMatchObject({ equation: tex, ...(leave === 'Escape' ? { after: '!' } : {}) });
  });

  it('a poll with two options has both remove buttons disabled; after Add Option they are enabled', async () => {
    const remove = page.locator('.ve-poll').getByRole('button', { name: 'Remove' });
    await expect.poll(() => remove.evaluateAll((b) => b.map((x) => (x as HTMLButtonElement).disabled))).toEqual([true, true]);
    await page.getByRole('button', { name: 'Add Option' }).click();
    await expect.poll(() => remove.evaluateAll((b) => b.map((x) => (x as HTMLButtonElement).disabled))).toEqual([false, false, false]);
    await expect.poll(async () => JSON.parse((await saved())).root.children[3].options.length, SAVED).toBe(3);
  });

  it('the table menu offers its entries at the chevron', async () => {
    await page.locator('td, th').filter({ hasText: 'Pens' }).click();
    await page.getByRole('button', { name: 'Table menu' }).click();
    const menu = page.getByRole('menu', { name: 'Table menu' });
    await menu.getByRole('menuitem', { name: 'Insert row above' }).waitFor();
    await page.screenshot({ path: path.join(shots, 'table-menu.png') });
    await menu.getByRole('menuitem', { name: 'Insert row below' }).click();
    await expect.poll(async () => JSON.parse((await saved())).root.children[1].children.length, SAVED).toBe(3);
    // In a wide window a cell of the last column offers a column at the end.
    await page.mouse.move(1, 1);
    await page.locator('.ve-content table tr').first().locator('td, th').last().hover();
    await page.getByRole('button', { name: 'Add column' }).click();
    await expect.poll(async () => JSON.parse((await saved())).root.children[1].children[0].children.length, SAVED).toBe(4);
  });

  it('"Insert Table" keeps Confirm disabled for 501 rows', async () => {
    await page.locator('.ve-paragraph').first().click();
    await insertObject(page, { kind: 'table' });
    const dialog = page.getByRole('dialog', { name: 'Insert Table' });
    await dialog.getByPlaceholder('# of rows (1-500)').fill('501');
    expect(await dialog.getByRole('button', { name: 'Confirm' }).isDisabled()).toBe(true);
    await dialog.getByPlaceholder('# of rows (1-500)').fill('500');
    expect(await dialog.getByRole('button', { name: 'Confirm' }).isDisabled()).toBe(false);
    await page.screenshot({ path: path.join(shots, 'insert-table.png') });
    await dialog.getByRole('button', { name: 'Close modal' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  it('dropping two picture files inserts two pictures named by their files', async () => {
    await page.evaluate(async (pixel) => {
      const bytes = Uint8Array.from(atob(pixel.split(',')[1]), (c) => c.charCodeAt(0));
      const data = new DataTransfer();
      data.items.add(new File([bytes], 'first.png', { type: 'image/png' }));
      data.items.add(new File([bytes], 'second.png', { type: 'image/png' }));
      const target = document.querySelector('.ve-paragraph')!;
      const box = target.getBoundingClientRect();
      const init = { dataTransfer: data, bubbles: true, cancelable: true, clientX: box.right - 2, clientY: box.top + 5 };
      target.dispatchEvent(new DragEvent('dragover', init));
      target.dispatchEvent(new DragEvent('drop', init));
    }, PIXEL);
    await page.locator('img[alt="second.png"]').waitFor();
    expect(await page.locator('img[alt="first.png"]').count()).toBe(1);
    await expect.poll(async () => (await saved()), SAVED).toContain('"altText":"second.png"');
  });

  it('Enter twice at the end of a code block ending in an empty line leaves it', async () => {
    // Earlier cases add blocks around it: its last line is reached from its first.
    await caretInCode(page);
    await press(page, 'End', 'ArrowDown', 'Enter', 'Enter');
    await page.keyboard.type('after');
    await expect
      .poll(async () => {
        const blocks = JSON.parse((await saved())).root.children as Block[];
        const at = blocks.findIndex((b) => b.type === 'code');
        const next = blocks[at + 1];
        return [codeText(blocks[at]), next?.type, next?.children?.[0]?.text];
      }, SAVED)
      .toEqual(['let a = 1;', 'paragraph', 'after']);
  });

  it('the code block menu names the language, copies the code and formats it', async () => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: host.origin });
    const storedCode = async () => codeText((JSON.parse(await saved()).root.children as Block[]).find((b) => b.type === 'code')!);
    await caretInCode(page);
    await page.keyboard.type('const  b={c:1}; ');
    await expect.poll(storedCode, SAVED).toMatch(/^const {2}b=\{c:1\}; /);
    const before = await storedCode();
    // The menu follows the pointer's moves.
    await page.mouse.move(1, 1);
    await page.locator('code.ve-code, .ve-code').first().hover();
    const menu = page.locator('.ve-code-menu');
    await expect.poll(() => menu.locator('.ve-code-menu-language').textContent()).toBe('JavaScript');
    await menu.getByRole('button', { name: 'Copy' }).click();
    await menu.locator('.lucide-check').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(before);
    // The success mark goes after a second.
    await menu.locator('.lucide-check').waitFor({ state: 'detached' });
    await menu.getByRole('button', { name: 'Format code' }).click();
    await expect.poll(storedCode, SAVED).toMatch(/^const b = \{ c: 1 \};\n\S/);
  });

  it('the cell colour dialog uses the colour picker and colours the cell', async () => {
    await page.locator('td, th').filter({ hasText: 'Pens' }).click();
    await page.getByRole('button', { name: 'Table menu' }).click();
    await page.getByRole('menu', { name: 'Table menu' }).getByRole('menuitem', { name: 'Background color' }).click();
    const dialog = page.getByRole('dialog', { name: 'Cell background color' });
    await dialog.getByRole('slider', { name: 'Hue' }).waitFor();
    await dialog.getByRole('textbox', { name: 'Hex' }).fill('#4a90e2');
    await dialog.getByRole('button', { name: 'Apply' }).click();
    await dialog.waitFor({ state: 'detached' });
    const cellOf = (body: string, t: string) =>
      (JSON.parse(body).root.children[1].children as Block[]).flatMap((r) => r.children!).find((c) => JSON.stringify(c).includes(`"text":"${t}"`)) as
        | (Block & { backgroundColor: string | null })
        | undefined;
    await expect.poll(async () => cellOf(await saved(), 'Pens')?.backgroundColor, SAVED).toBe('#4a90e2');
    expect(cellOf(await saved(), 'Name')?.backgroundColor).toBeNull();
  });

  it('in a caption the toolbar hides block format, inline code and Insert, and formats the caption', async () => {
    const toolbar = page.getByRole('toolbar', { name: 'Formatting' });
    await page.locator('img[alt="dot"]').click();
    await page.getByRole('button', { name: 'Add Caption' }).click();
    const caption = page.getByRole('textbox', { name: 'Caption' });
    await caption.click();
    const hidden = ['Block format', 'Insert code block (Ctrl+Shift+C)', 'Insert'];
    await expect.poll(() => Promise.all(hidden.map((name) => toolbar.getByRole('button', { name, exact: true }).count()))).toEqual([0, 0, 0]);
    await toolbar.getByRole('button', { name: 'Bold (Ctrl+B)' }).click();
    await page.keyboard.type('Sunset');
    await expect.poll(() => toolbar.getByRole('button', { name: 'Bold (Ctrl+B)' }).getAttribute('aria-pressed')).toBe('true');
    await expect
      .poll(async () => {
        const image = JSON.stringify((JSON.parse(await saved()).root.children as Block[]).flatMap((b) => b.children ?? []).find((n) => (n as { altText?: string }).altText === 'dot'));
        return /"format":1,[^}]*"text":"Sunset"/.test(image);
      }, SAVED)
      .toBe(true);
    // Back in the note's text every control is there again.
    await page.locator('.ve-paragraph').first().click();
    await expect.poll(() => Promise.all(hidden.map((name) => toolbar.getByRole('button', { name, exact: true }).count()))).toEqual([1, 1, 1]);
  });

  it('pasting a video address as a link offers the embed', async () => {
    await page.locator('.ve-paragraph').first().click();
    await page.keyboard.press('End');
    await page.evaluate(() => {
      const data = new DataTransfer();
      const url = 'https://www.youtube.com/watch?v=dQw4w9WgXcQ';
      data.setData('text/html', `<a href="${url}">${url}</a>`);
      data.setData('text/plain', url);
      document
        .querySelector('[data-testid="note-editor"]')!
        .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    const offer = page.getByRole('menu', { name: 'Embed' });
    await offer.getByRole('menuitem', { name: 'Dismiss' }).waitFor();
    await page.screenshot({ path: path.join(shots, 'embed-offer.png') });
    await offer.getByRole('menuitem', { name: 'Embed Youtube Video' }).click();
    await page.locator('iframe.ve-youtube').waitFor();
    await expect.poll(async () => (await saved()), SAVED).toContain('"videoID":"dQw4w9WgXcQ"');
  });

  it('saving an empty whiteboard inserts nothing; a drawing is saved and shown as SVG', async () => {
    const before = await saved();
    await page.locator('.ve-paragraph').first().click();
    await insertObject(page, { kind: 'whiteboard' });
    await page.locator('.excalidraw canvas').first().waitFor({ timeout: 60_000 });
    for (const theme of ['light', 'dark']) {
      await page.evaluate((dark) => document.documentElement.classList.toggle('dark', dark), theme === 'dark');
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(shots, `whiteboard-${theme}.png`) });
    }
    await page.evaluate(() => document.documentElement.classList.remove('dark'));
    await page.getByRole('button', { name: 'Save', exact: true }).last().click();
    await page.locator('.excalidraw').waitFor({ state: 'detached' });
    expect(await page.locator('.ve-whiteboard-frame').count()).toBe(0);
    expect((await saved()).includes('"type":"whiteboard"')).toBe(false);
    expect(before.includes('"type":"whiteboard"')).toBe(false);

    await insertObject(page, { kind: 'whiteboard' });
    await page.locator('.excalidraw canvas').first().waitFor({ timeout: 60_000 });
    // The tool is a radio button drawn by its label.
    await page.locator('[data-testid="toolbar-rectangle"]').first().check({ force: true });
    const canvas = page.locator('.excalidraw canvas.interactive');
    const box = (await canvas.boundingBox())!;
    await page.mouse.move(box.x + 300, box.y + 200);
    await page.mouse.down();
    await page.mouse.move(box.x + 450, box.y + 300, { steps: 5 });
    await page.mouse.up();
    await page.getByRole('button', { name: 'Save', exact: true }).last().click();
    await page.locator('.ve-whiteboard-svg svg').waitFor({ timeout: 60_000 });
    await expect.poll(async () => (await saved()), SAVED).toContain('"type":"whiteboard"');
    const blocks = JSON.parse(await saved()).root.children as { type: string; data?: string }[];
    const scene = JSON.parse(blocks.find((b) => b.type === 'whiteboard')!.data!);
    expect(Object.keys(scene)).toEqual(['appState', 'elements', 'files']);
    expect(scene.elements.filter((e: { isDeleted: boolean }) => !e.isDeleted)).toHaveLength(1);
    await page.screenshot({ path: path.join(shots, 'whiteboard-view.png') });

    // Its side handle resizes it as a picture's does, and the size is stored.
    const drawing = page.locator('.ve-whiteboard-svg');
    await drawing.click();
    const grip = page.locator('.ve-whiteboard-frame .ve-resize-e');
    const wide = await drawing.evaluate((el) => (el as HTMLElement).offsetWidth);
    const at = (await grip.boundingBox())!;
    await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2);
    await page.mouse.down();
    await page.mouse.move(at.x + at.width / 2 - 40, at.y + at.height / 2, { steps: 4 });
    await page.mouse.up();
    const storedWidth = async () => (JSON.parse(await saved()).root.children as { type: string; width?: number }[]).find((b) => b.type === 'whiteboard')!.width;
    await expect.poll(storedWidth, SAVED).toBe(wide - 40);
  });

  // Corner handles keep the picture's shape; sizes stay 100 px or more. Rows
  // start from the size the row before stored.
  it.each([
    { handle: 'se', dx: 60, dy: 10, width: 180, height: 90 },
    { handle: 'nw', dx: 40, dy: 40, width: 140, height: 70 },
    { handle: 'sw', dx: -20, dy: 0, width: 160, height: 80 },
    { handle: 'se', dx: -200, dy: -200, width: 100, height: 50 },
  ])('dragging the $handle handle by $dx px stores $width × $height', async ({ handle, dx, width, height }) => {
    const picture = page.locator('img[alt="dot"]');
    // Off the middle, where a small picture shows "Add Caption".
    await picture.click({ position: { x: 4, y: 4 } });
    const grip = page.locator(`.ve-image-box:has(img[alt="dot"]) .ve-resize-${handle}`);
    const box = (await grip.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2 + dx / 2, box.y + box.height / 2, { steps: 3 });
    await page.mouse.move(box.x + box.width / 2 + dx, box.y + box.height / 2, { steps: 3 });
    await page.mouse.up();
    await expect.poll(() => picture.evaluate((img) => [img.clientWidth, img.clientHeight])).toEqual([width, height]);
    const storedSize = async () => {
      const image = (JSON.parse(await saved()).root.children as Block[])
        .flatMap((b) => b.children ?? [])
        .find((n) => (n as { altText?: string }).altText === 'dot') as unknown as { width: number; height: number };
      return [image.width, image.height];
    };
    await expect.poll(storedSize, SAVED).toEqual([width, height]);
  });
});

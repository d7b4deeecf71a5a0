// Pictures from other servers against the real host: a note that holds one
// (stored, pasted or copied) makes no request until the user presses
// "Load picture"; then the picture is drawn. Every request the browser makes
// is watched, and the outside server is played by the test.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import type { RunningHost } from './support/host';
import { emptyCaption, para, PIXEL, savedBody, startOnSamples, text, writeBody } from './support/editorWindow';

let host: RunningHost;
let browser: Browser;
let context: BrowserContext;
let page: Page;
const shots = process.env.VANTREL_SHOTS ?? path.join(process.cwd(), 'build', 'shots');

const OUTSIDE = 'pictures.test';
const STORED = `https://${OUTSIDE}/stored.png`;
const PASTED = `https://${OUTSIDE}/pasted.png`;
const INSERTED = `https://${OUTSIDE}/inserted.png`;
// A 4x3 orange picture, served by the test as the outside server's answer.
const ORANGE =
  'iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAIAAAA7ljmRAAAAEElEQVR4nGP4WSwGRww4OQBrrhIZD8TzSAAAAABJRU5ErkJggg==';
const requested: string[] = [];
const outsideRequests = () => requested.filter((url) => new URL(url).hostname === OUTSIDE);

const picture = (src: string, altText: string) => ({
  type: 'image', version: 1, altText, caption: emptyCaption, height: 90, maxWidth: 500, showCaption: false, src, width: 120,
});
const note = () =>
  JSON.stringify({
    root: {
      type: 'root', direction: null, format: '', indent: 0, version: 1,
      children: [para(text('Pictures')), para(picture(PIXEL, 'local dot')), para(picture(STORED, 'Harbour'))],
    },
  });

const SAVED = { timeout: 15_000 };

const saved = () => savedBody(page, 'item-1');

/** True once the picture with this address is drawn with its bytes. */
const drawn = (src: string) =>
  page.evaluate((s) => {
    const img = [...document.querySelectorAll('img')].find((i) => i.getAttribute('src') === s);
    return !!img && img.complete && img.naturalWidth > 0;
  }, src);

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  ({ host, browser } = await startOnSamples());
  await writeBody('item-1', note());

  context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  context.on('request', (request) => requested.push(request.url()));
  await context.route(`https://${OUTSIDE}/**`, (route) =>
    route.fulfill({ status: 200, contentType: 'image/png', body: Buffer.from(ORANGE, 'base64') }),
  );
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: host.origin });
  page = await context.newPage();
  await page.goto(`${host.origin}/editor?id=item-1&token=${host.token}`);
  await page.getByTestId('note-editor').waitFor();
});

afterAll(async () => {
  await browser?.close();
  await host?.stop();
});

describe('pictures from other servers', () => {
  it('a stored one shows a placeholder naming its server and is not requested', async () => {
    const placeholder = page.getByRole('group', { name: `Picture from ${OUTSIDE}` });
    await placeholder.waitFor();
    await expect.poll(() => drawn(PIXEL)).toBe(true);
    expect(await placeholder.getByRole('button', { name: 'Load picture' }).isVisible()).toBe(true);
    expect(await placeholder.textContent()).toContain('Harbour');
    for (const theme of ['light', 'dark']) {
      await page.evaluate((dark) => document.documentElement.classList.toggle('dark', dark), theme === 'dark');
      await placeholder.screenshot({ path: path.join(shots, `outside-picture-${theme}.png`) });
    }
    await page.evaluate(() => document.documentElement.classList.remove('dark'));
    expect(outsideRequests()).toEqual([]);
  });

  it('pasting one stores its address and still requests nothing', async () => {
    await page.locator('.ve-paragraph').first().click();
    await page.keyboard.press('End');
    await page.evaluate((src) => {
      const data = new DataTransfer();
      data.setData('text/html', `<p>see <img src="${src}" alt="Pasted"></p>`);
      data.setData('text/plain', 'see');
      document
        .querySelector('[data-testid="note-editor"]')!
        .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, PASTED);
    await page.getByRole('group', { name: `Picture from ${OUTSIDE}` }).nth(1).waitFor();
    await expect.poll(async () => (await saved()).includes(`"src":"${PASTED}"`), SAVED).toBe(true);
    expect(outsideRequests()).toEqual([]);
  });

  it('copying the note with them requests nothing', async () => {
    await page.locator('.ve-paragraph').first().click();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+C');
    const copiedHtml = () =>
      page.evaluate(async () => {
        const item = (await navigator.clipboard.read()).find((i) => i.types.includes('text/html'));
        return item ? (await item.getType('text/html')).text() : '';
      });
    // The copied HTML names the pictures; making it fetched none of them.
    await expect.poll(copiedHtml).toContain(PASTED);
    expect(await copiedHtml()).toContain(STORED);
    expect(outsideRequests()).toEqual([]);
  });

  it('"Load picture" requests that picture only and draws it', async () => {
    await page.locator('.ve-paragraph').first().click();
    await page.getByRole('group', { name: `Picture from ${OUTSIDE}` }).filter({ hasText: 'Harbour' }).getByRole('button', { name: 'Load picture' }).click();
    await expect.poll(() => drawn(STORED)).toBe(true);
    expect(outsideRequests()).toEqual([STORED]);
    expect(await page.getByRole('group', { name: `Picture from ${OUTSIDE}` }).count()).toBe(1);
    await page.locator('img[alt="Harbour"]').screenshot({ path: path.join(shots, 'outside-picture-loaded.png') });
    // The stored note is unchanged by loading.
    expect(await saved()).toContain(`"src":"${STORED}"`);
  });

  it('a picture the user inserts by its address is shown at once', async () => {
    await page.locator('.ve-paragraph').first().click();
    await page.evaluate(() => {
      const root = document.querySelector('[data-testid="note-editor"]') as unknown as {
        __lexicalEditor: { _commands: Map<{ type?: string }, unknown>; dispatchCommand: (c: unknown, p: unknown) => boolean };
      };
      const editor = root.__lexicalEditor;
      const command = [...editor._commands.keys()].find((c) => c.type === 'INSERT_OBJECT_COMMAND');
      editor.dispatchCommand(command, { kind: 'image' });
    });
    const dialog = page.getByRole('dialog', { name: 'Insert Image' });
    await dialog.getByRole('button', { name: 'URL' }).click();
    await dialog.getByPlaceholder('https://example.com/picture.jpg').fill(INSERTED);
    await dialog.getByRole('button', { name: 'Confirm' }).click();
    await expect.poll(() => drawn(INSERTED)).toBe(true);
    expect(outsideRequests()).toEqual([STORED, INSERTED]);
  });
});

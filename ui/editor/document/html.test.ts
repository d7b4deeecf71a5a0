import { describe, expect, test } from 'vitest';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { LexicalEditor } from 'lexical';
import { createDocumentEditor } from './headless';
import { loadDocument } from './load';
import { $documentToHtml } from './html';
import { serializeEditor } from './serialize';
import { rememberRenderedDrawing } from '../objects/whiteboard/renderedDrawings';

type Node = Record<string, unknown> & { children?: Node[] };

const golden = (name: string) => readFileSync(join(__dirname, 'golden', name), 'utf8');

function editorWith(text: string): LexicalEditor {
  const editor = createDocumentEditor();
  loadDocument(editor, text);
  return editor;
}

const toHtml = (editor: LexicalEditor) => editor.read(() => $documentToHtml(editor));

function fromHtml(html: string): Node[] {
  const editor = createDocumentEditor();
  expect(loadDocument(editor, html)).toBe('converted');
  const all: Node[] = [];
  const walk = (n: Node) => {
    all.push(n);
    for (const value of Object.values(n)) {
      if (Array.isArray(value)) value.forEach((c) => c && typeof c === 'object' && walk(c as Node));
    }
  };
  walk(JSON.parse(serializeEditor(editor)).root);
  return all;
}

function nodesOf(text: string): Node[] {
  const all: Node[] = [];
  const walk = (n: Node) => {
    all.push(n);
    (n.children ?? []).forEach(walk);
  };
  walk(JSON.parse(text).root);
  return all;
}

const pick = (node: Node | undefined, keys: string[]) =>
  Object.fromEntries(keys.map((k) => [k, node?.[k]]));

describe('program nodes through HTML', () => {
  const files = ['embeds-and-sections.json', 'text-and-inline.json', 'lists-code-tables.json'];
  const source = files.flatMap((f) => nodesOf(golden(f)));
  const html = files.map((f) => toHtml(editorWith(golden(f)))).join('');
  const document = new DOMParser().parseFromString(html, 'text/html');
  const back = fromHtml(html);

  test.each([
    ['poll', 'span[data-vantrel-poll-question][data-vantrel-poll-options]', ['question', 'options']],
    ['mention', 'span[data-vantrel-mention]', ['mentionName', 'text']],
    ['image', 'figure > img + figcaption', ['altText', 'height', 'showCaption', 'src', 'width']],
    ['whiteboard', 'span[data-vantrel-whiteboard]', ['data', 'height', 'width']],
    ['equation', 'div[data-vantrel-equation][data-vantrel-equation-inline="false"]', ['equation', 'inline']],
    ['tweet', 'div[data-vantrel-tweet]', ['id']],
    ['youtube', 'iframe[data-vantrel-youtube][width="560"][height="315"]', ['videoID']],
    ['figma', 'div[data-vantrel-figma]', ['documentID']],
    ['collapsible-container', 'details', ['open']],
    ['collapsible-title', 'details > summary', []],
    ['collapsible-content', 'details > div[data-vantrel-collapsible-content]', []],
    ['page-break', 'figure[type="page-break"]', []],
    ['layout-container', 'div[data-vantrel-layout-container]', ['templateColumns']],
    ['layout-item', 'div[data-vantrel-layout-container] > div[data-vantrel-layout-item]', []],
    ['datetime', 'span[data-vantrel-datetime]', ['dateTime']],
    ['task-list', 'ul[data-vantrel-task-list]', ['listType', 'start', 'tag']],
  ])('%s is written with its element and read back', (type, selector, keys) => {
    expect(document.querySelector(selector)).not.toBeNull();
    const original = source.find((n) => n.type === type);
    const copy = back.find((n) => n.type === type);
    expect(copy).toBeDefined();
    expect(pick(copy, keys)).toEqual(pick(original, keys));
  });

  test('a drawing its view has rendered goes out with its picture at its size and comes back as the same scene', () => {
    const drawn = source.find((n) => n.type === 'whiteboard' && n.width === 400) as Node;
    rememberRenderedDrawing(drawn.data as string, '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20"/></svg>');
    const out = new DOMParser().parseFromString(toHtml(editorWith(golden('embeds-and-sections.json'))), 'text/html');
    const spans = [...out.querySelectorAll('span[data-vantrel-whiteboard]')];
    const picture = spans.map((s) => s.querySelector('svg'));
    // The second drawing was never rendered: its scene goes out alone.
    expect(picture.map((svg) => svg && [svg.getAttribute('width'), svg.getAttribute('height'), svg.querySelectorAll('rect').length])).toEqual([['400', '300', 1], null]);
    const again = fromHtml(out.body.innerHTML).filter((n) => n.type === 'whiteboard');
    expect(again.map((n) => pick(n, ['data', 'width', 'height']))).toEqual(
      source.filter((n) => n.type === 'whiteboard').map((n) => pick(n, ['data', 'width', 'height'])),
    );
  });

  test('a ticked item of a task list stays ticked', () => {
    const list = back.find((n) => n.type === 'task-list') as Node;
    expect(list.children?.map((item) => item.checked)).toEqual([true]);
  });

  test('an inline formula keeps its inline flag and its TeX text', () => {
    const inline = back.find((n) => n.type === 'equation' && n.inline === true);
    expect(inline?.equation).toBe('e^{i\\pi}+1=0');
  });

  test('a shown caption goes out as HTML and comes back as the caption of the picture', () => {
    expect(document.querySelector('figure > figcaption')?.innerHTML).toMatch(/North wing.*<br>.*#plans/);
    const image = back.find((n) => n.type === 'image' && n.showCaption === true) as Node;
    const caption = JSON.stringify((image.caption as Node).editorState);
    expect(caption).toContain('"text":"North wing"');
    expect(caption).toContain('"text":"#plans"');
  });

  test('a paragraph holding a captioned picture goes out as a div with the paragraph role', () => {
    expect(document.querySelector('div[role="paragraph"] > figure > img')).not.toBeNull();
  });

  test('a leaf reference goes out as its text and comes back as plain text', () => {
    expect(html).toContain('<span>{{status}}</span>');
    expect(back.some((n) => n.type === 'leaf-reference')).toBe(false);
    expect(back.some((n) => n.type === 'text' && String(n.text).includes('{{status}}'))).toBe(true);
  });

  test('a sticky note and a suggestion are not copied', () => {
    expect(back.some((n) => n.type === 'sticky' || n.type === 'autocomplete')).toBe(false);
    expect(html).not.toContain('Call back Friday');
    expect(html).not.toContain('suggestion');
  });
});

describe('HTML from elsewhere', () => {
  test.each([
    ['a mention whose shown text differs from the name', '<p><span data-vantrel-mention="true" data-vantrel-mention-name="Morgan Ashdale">Morgan</span></p>', 'mention', { mentionName: 'Morgan Ashdale', text: 'Morgan' }],
    ['a date from an office suite', '<p><span data-rich-links=\'{"type":"date","dat_df":{"dfie_dt":"2025-03-04T09:30:00.000Z"}}\'>Mar 4</span></p>', 'datetime', { dateTime: '2025-03-04T09:30:00.000Z' }],
    ['a picture with its size', '<p><img src="https://example.com/a.png" alt="A" width="120" height="80"></p>', 'image', { src: 'https://example.com/a.png', altText: 'A', width: 120, height: 80, maxWidth: 500, showCaption: false }],
    ['a task list', '<ul data-vantrel-task-list="true"><li role="checkbox" aria-checked="true" value="1">x</li></ul>', 'task-list', { listType: 'check', tag: 'ul' }],
    ['a collapsed details element', '<details><summary>S</summary><div data-vantrel-collapsible-content="true"><p>C</p></div></details>', 'collapsible-container', { open: false }],
  ])('%s', (_name, html, type, expected) => {
    const node = fromHtml(html).find((n) => n.type === type);
    expect(pick(node, Object.keys(expected))).toEqual(expected);
  });

  test.each([
    ['a local file', '<p><img src="file:///C:/x.png" alt="x">text</p>'],
    ['the check box picture at the start of a list item', '<ul><li><img src="https://example.com/box.png">Buy milk</li></ul>'],
  ])('%s is not taken as a picture', (_name, html) => {
    expect(fromHtml(html).some((n) => n.type === 'image')).toBe(false);
  });
});

describe('inline styles taken over from HTML', () => {
  const styleOf = (css: string) => {
    const text = fromHtml(`<p><span style="${css}">styled</span></p>`).find((n) => n.type === 'text');
    return text?.style;
  };

  test.each([
    ['font-size: 12pt', 'font-size: 16px;'],
    ['font-size: 9pt', 'font-size: 12px;'],
    ['font-size: 8px', 'font-size: 8px;'],
    ['font-size: 72px', 'font-size: 72px;'],
    ['font-size: 15px', ''],
    ['font-size: 7px', ''],
    ['font-size: 73px', ''],
    ['font-size: 2em', ''],
    ['background-color: rgb(255, 240, 0)', 'background-color: rgb(255, 240, 0);'],
    ['background-color: rgb(255, 255, 255)', ''],
    ['color: rgb(200, 30, 30)', 'color: rgb(200, 30, 30);'],
    ['color: rgb(0, 0, 0)', ''],
    ['color: rgba(200, 30, 30, 0.5)', ''],
    [
      'color: rgb(1, 2, 3); font-size: 24px; background-color: rgb(4, 5, 6)',
      'font-size: 24px;background-color: rgb(4, 5, 6);color: rgb(1, 2, 3);',
    ],
  ])('%s gives "%s"', (css, style) => {
    expect(styleOf(css)).toBe(style);
  });

  test('bold text keeps its bold format along with the style', () => {
    const text = fromHtml('<p><strong style="color: rgb(10, 20, 30)">b</strong></p>').find((n) => n.type === 'text');
    expect(pick(text, ['format', 'style'])).toEqual({ format: 1, style: 'color: rgb(10, 20, 30);' });
  });
});

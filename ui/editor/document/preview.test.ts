// The note preview must draw a stored document's first blocks as the editor
// will draw them a moment later (same tags, classes, styles and text), or the
// page jumps when the editor takes its place; and it must never draw what the
// editor would refuse (an outside picture, an unsafe style).
import { describe, expect, test } from 'vitest';
import { TEXT_TYPE_TO_FORMAT } from 'lexical';
import { TEXT_FORMAT_BITS } from './catalogue';
import { createDocumentEditor } from './headless';
import { loadDocument } from './load';
import { PREVIEW_BOX_CLASS, previewBlocks } from './preview';

type Json = Record<string, unknown>;
const text = (t: string, extra: Json = {}) => ({ type: 'text', text: t, ...extra });
const block = (type: string, children: unknown[], extra: Json = {}) => ({ type, children, ...extra });
const p = (children: unknown[], extra: Json = {}) => block('paragraph', children, extra);
const item = (children: unknown[], extra: Json = {}) => block('listitem', children, extra);
const doc = (...children: unknown[]) => JSON.stringify({ root: { type: 'root', children } });

/** Tag, classes, the styles that place or colour text, and the children: what decides how a block looks. */
function shape(node: Node): unknown {
  if (node.nodeType === 3) return node.textContent;
  const el = node as HTMLElement;
  const tag = el.tagName === 'A' ? 'SPAN' : el.tagName; // a link is drawn, never followed, in the preview
  const classes = [...el.classList].sort().join(' ');
  const style = el.getAttribute('style') ?? '';
  // The picture's own view is drawn by the editor later; its place is what counts.
  if (el.classList.contains('ve-image')) return [tag, classes];
  return [tag, classes, style, [...el.childNodes].map(shape)];
}

function editorBlocks(stored: string): HTMLElement[] {
  const editor = createDocumentEditor();
  const root = document.createElement('div');
  root.contentEditable = 'true';
  editor.setRootElement(root);
  expect(loadDocument(editor, stored)).toBe('document');
  return [...root.children] as HTMLElement[];
}

const FORMATS = doc(
  block('heading', [text('Title', { format: 1 })], { tag: 'h1' }),
  block('heading', [text('Sub')], { tag: 'h3' }),
  p([
    text('plain '),
    text('bold', { format: 1 }),
    text('both', { format: 3 }),
    text('under and struck', { format: 12 }),
    text('code', { format: 16 }),
    text('marked', { format: 128 }),
    text('low', { format: 32 }),
    text('red', { style: 'color: #ff0000;' }),
  ]),
  p([text('centred')], { format: 'center' }),
  p([text('indented')], { indent: 2 }),
  p([]),
  p([text('ends in a break'), { type: 'linebreak' }]),
);
const LISTS = doc(
  block('list', [item([text('one')]), item([block('list', [item([text('inner')])], { listType: 'bullet', tag: 'ul' })])], {
    listType: 'bullet',
    tag: 'ul',
  }),
  block('list', [item([text('third')], { value: 3 })], { listType: 'number', tag: 'ol', start: 3 }),
  block('list', [item([text('done')], { checked: true }), item([text('to do')], { checked: false })], { listType: 'check', tag: 'ul' }),
  block('task-list', [item([text('task')], { checked: true })], { listType: 'check', tag: 'ul' }),
);
const OTHERS = doc(
  block('quote', [text('quoted')]),
  block('code', [
    { type: 'code-highlight', text: 'const', highlightType: 'keyword' },
    { type: 'code-highlight', text: ' x = 1;' },
    { type: 'linebreak' },
    { type: 'tab', text: '\t', detail: 2 },
    { type: 'code-highlight', text: '// done', highlightType: 'comment' },
  ], { language: 'javascript' }),
  p([
    block('link', [text('a link')], { url: 'https://example.com' }),
    text(' '),
    { type: 'hashtag', text: '#tag' },
    text(' '),
    { type: 'mention', text: '@Ann', mentionName: 'Ann' },
    { type: 'keyword', text: 'congrats' },
    { type: 'emoji', text: '🙂', className: 'emoji happysmile' },
  ]),
  { type: 'horizontalrule' },
  p([{ type: 'image', src: 'data:image/png;base64,AAAA', altText: 'pic', width: 120, height: 80, maxWidth: 300 }]),
);

describe('the preview draws a stored document as the editor does', () => {
  test('it reads the text format bits as the editor framework does', () => {
    expect(TEXT_FORMAT_BITS).toEqual(TEXT_TYPE_TO_FORMAT);
  });

  test.each([
    ['headings, text formats and styles, alignment, indent, empty lines', FORMATS],
    ['bullet, numbered, nested and check lists', LISTS],
    ['quote, code, links, hashtags, mentions, emoji, rule, picture', OTHERS],
  ])('%s', (_, stored) => {
    const expected = editorBlocks(stored).map(shape);
    const drawn = previewBlocks(stored, 100)!.map(shape);
    expect(drawn).toEqual(expected);
  });

  test('only the first blocks are drawn', () => {
    const stored = doc(...Array.from({ length: 50 }, (_, i) => p([text(`line ${i + 1}`)])));
    const drawn = previewBlocks(stored, 40)!;
    expect(drawn.map((b) => b.textContent)).toEqual(Array.from({ length: 40 }, (_, i) => `line ${i + 1}`));
  });

  test('a node it does not draw holds its place as an empty box, in line or as a block, and the text goes on', () => {
    const stored = doc(
      p([text('see '), { type: 'leaf-reference', leafId: 'item-1', field: 'title' }, text(' here')]),
      block('table', [block('tablerow', [block('tablecell', [p([text('cell')])], { headerState: 0 })])]),
      p([text('after')]),
    );
    const [line, table, after] = previewBlocks(stored, 10)!;
    expect(line.textContent).toBe('see  here');
    expect(line.querySelector(`span.${PREVIEW_BOX_CLASS}`)).not.toBeNull();
    expect(table.tagName).toBe('DIV');
    expect(table.className).toBe(PREVIEW_BOX_CLASS);
    expect(after.textContent).toBe('after');
  });
});

describe('what the editor would not show, the preview does not draw', () => {
  test.each([
    ['an empty body', ''],
    ['plain text', 'just words'],
    ['an old HTML body', '<p>Hello <b>there</b></p>'],
    ['JSON that is no document', '{"a":1}'],
    ['a document with a node type nobody knows', doc(block('mystery', []))],
  ])('%s: no preview (the editor converts or shows it itself)', (_, stored) => {
    expect(previewBlocks(stored, 40)).toBeNull();
  });

  test('an outside picture is not fetched, an unsafe style is dropped, a link cannot be followed', () => {
    const stored = doc(
      p([{ type: 'image', src: 'https://tracker.example/pixel.png', altText: 'outside' }]),
      p([text('styled', { style: 'color: red; background-image: url(https://tracker.example/x.png);' })]),
      p([block('link', [text('go')], { url: 'javascript:alert(1)' })]),
    );
    const [picture, styled, link] = previewBlocks(stored, 10)!;
    expect(picture.querySelector('img')).toBeNull();
    expect(picture.querySelector(`.${PREVIEW_BOX_CLASS}`)).not.toBeNull();
    expect(styled.innerHTML).not.toContain('url(');
    expect(styled.querySelector('span')!.getAttribute('style')).toBe('color: red;');
    expect(link.querySelector('a')).toBeNull();
  });
});

// Markdown conversion both ways on a headless editor with the real nodes:
// converting twice gives back an equivalent document, and typed patterns
// read from markdown make the nodes the editor stores.
import { describe, expect, it } from 'vitest';
import { $getRoot } from 'lexical';
import { createDocumentEditor } from '../document/headless';
import { loadDocument } from '../document/load';
import { serializeEditor } from '../document/serialize';
import { $createCodeNode } from '@lexical/code';
import { $toggleMarkdown } from './convert';
import { $codeChildren } from '../commands/codeText';

const t = (text: string, format = 0) => ({ type: 'text', text, format, detail: 0, mode: 'normal', style: '', version: 1 });
const el = (type: string, children: unknown[], extra: Record<string, unknown> = {}) => ({
  children, direction: null, format: '', indent: 0, type, version: 1, ...extra,
});
const p = (...children: unknown[]) => el('paragraph', children, { textFormat: 0, textStyle: '' });
const doc = (...blocks: unknown[]) => JSON.stringify({ root: el('root', blocks) });

function editorWith(text: string) {
  const editor = createDocumentEditor();
  loadDocument(editor, text);
  return editor;
}

function toggle(editor: ReturnType<typeof createDocumentEditor>) {
  editor.update($toggleMarkdown, { discrete: true });
}

/** Structure without the keys a conversion may legitimately settle differently. */
function shape(editor: ReturnType<typeof createDocumentEditor>): unknown {
  const strip = (n: Record<string, unknown>): unknown => {
    const { direction: _d, textFormat: _f, textStyle: _s, ...rest } = n;
    if (Array.isArray(rest.children)) rest.children = (rest.children as Record<string, unknown>[]).map(strip);
    return rest;
  };
  return strip(JSON.parse(serializeEditor(editor)).root);
}

/** The document becomes one markdown code block holding `source`. */
function setMarkdown(editor: ReturnType<typeof createDocumentEditor>, source: string) {
  editor.update(() => {
    $getRoot().clear().append($createCodeNode('markdown').append(...$codeChildren(source)));
  }, { discrete: true });
}

describe('markdown conversion', () => {
  it.each([
    ['headings and paragraphs', doc(el('heading', [t('Title')], { tag: 'h1' }), p(t('Some text')), el('heading', [t('Sub')], { tag: 'h3' }))],
    ['a quote', doc(el('quote', [t('Quoted words')]))],
    ['formatted text and a link', doc(p(t('bold', 1), t(' and '), t('italic', 2), t(' '), t('struck', 4), t(' '), t('code', 16), t(' '), t('marked', 128), t(' '),
      el('link', [t('site')], { rel: null, target: null, title: null, url: 'https://example.com' })))],
    ['lists', doc(
      el('list', [el('listitem', [t('one')], { value: 1 }), el('listitem', [t('two')], { value: 2 })], { listType: 'bullet', start: 1, tag: 'ul' }),
      el('list', [el('listitem', [t('first')], { value: 1 })], { listType: 'number', start: 1, tag: 'ol' }),
      el('list', [el('listitem', [t('done')], { checked: true, value: 1 }), el('listitem', [t('open')], { checked: false, value: 2 })], { listType: 'check', start: 1, tag: 'ul' }),
    )],
  ])('%s survive two conversions', (_name, text) => {
    const editor = editorWith(text);
    const before = shape(editor);
    toggle(editor);
    const code = JSON.parse(serializeEditor(editor)).root.children;
    expect(code).toHaveLength(1);
    expect(code[0]).toMatchObject({ type: 'code', language: 'markdown' });
    toggle(editor);
    expect(shape(editor)).toEqual(before);
  });

  it('keeps a code block with its language and lines through two conversions', () => {
    const editor = editorWith(doc(p(t('x'))));
    setMarkdown(editor, 'Intro\n```js\nconst a = 1;\nlet b;\n```');
    toggle(editor);
    const [intro, code] = JSON.parse(serializeEditor(editor)).root.children;
    expect(intro.children[0].text).toBe('Intro');
    expect(code).toMatchObject({ type: 'code', language: 'js' });
    const before = shape(editor);
    toggle(editor);
    toggle(editor);
    expect(shape(editor)).toEqual(before);
  });

  it('reads tables, rules, pictures, equations and tweets from markdown', () => {
    const editor = editorWith(doc(p(t('x'))));
    const source = [
      '| Name | Size |',
      '| --- | --- |',
      '| a | 1 |',
      '***',
      'See ![A cat](https://example.com/cat.png) and $x^2$',
      '<tweet id="12345" />',
    ].join('\n');
    setMarkdown(editor, source);
    toggle(editor);
    const blocks = JSON.parse(serializeEditor(editor)).root.children;
    expect(blocks.map((b: { type: string }) => b.type)).toEqual(['table', 'horizontalrule', 'paragraph', 'tweet']);
    const [table, , para, tweet] = blocks;
    expect(table.children).toHaveLength(2);
    expect(table.children[0].children.map((c: { headerState: number }) => c.headerState)).toEqual([1, 1]);
    expect(table.colWidths).toEqual([92, 92]);
    const image = para.children.find((c: { type: string }) => c.type === 'image');
    expect(image).toMatchObject({ altText: 'A cat', src: 'https://example.com/cat.png', maxWidth: 800 });
    expect(para.children.find((c: { type: string }) => c.type === 'equation')).toMatchObject({ equation: 'x^2', inline: true });
    expect(tweet).toMatchObject({ id: '12345' });
  });
});

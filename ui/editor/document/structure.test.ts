import { describe, expect, test } from 'vitest';
import { $createParagraphNode, $createTextNode, $getRoot } from 'lexical';
import { createDocumentEditor } from './headless';
import { loadDocument } from './load';
import { serializeEditor } from './serialize';
import { $createLayoutItemNode } from '../nodes/LayoutItemNode';

// Short-form builders: the reader fills in the rest.
const t = (text: string) => ({ type: 'text', text });
const p = (...children: object[]) => ({ type: 'paragraph', children });
const el = (type: string, children: object[], extra: object = {}) => ({ type, children, ...extra });
const doc = (...children: object[]) => JSON.stringify({ root: { type: 'root', children } });

type Node = { type: string; children?: Node[]; text?: string; [k: string]: unknown };

/** The tree as nested type names with the text of text nodes. */
function shape(node: Node): unknown {
  if (node.type === 'text') return node.text;
  return node.children ? { [node.type]: node.children.map(shape) } : node.type;
}

function loaded(text: string): Node {
  const editor = createDocumentEditor();
  expect(loadDocument(editor, text)).toBe('document');
  return JSON.parse(serializeEditor(editor)).root;
}

const cell = (colSpan = 1) => el('tablecell', [p()], { colSpan, rowSpan: 1, headerState: 0, backgroundColor: null });
const row = (...cells: object[]) => el('tablerow', cells);

describe('structural rules', () => {
  const title = (text: string) => el('collapsible-title', [p(t(text))]);
  const content = (text: string) => el('collapsible-content', [p(t(text))]);

  test.each([
    ['a collapsible content outside a section is replaced by its children', doc(content('body')), [{ paragraph: ['body'] }]],
    ['a collapsible title outside a section becomes a paragraph', doc(el('collapsible-title', [t('head')])), [{ paragraph: ['head'] }]],
    ['an empty collapsible title outside a section is removed', doc(el('collapsible-title', []), p(t('x'))), [{ paragraph: ['x'] }]],
    [
      'an empty title inside a section is removed, and the section with it',
      doc(el('collapsible-container', [el('collapsible-title', []), content('body')], { open: true })),
      [{ paragraph: ['body'] }],
    ],
    [
      'a section without its title is replaced by its children',
      doc(el('collapsible-container', [content('body')], { open: true })),
      [{ paragraph: ['body'] }],
    ],
    [
      'a section with title and content in the wrong order is replaced by its children',
      doc(el('collapsible-container', [content('b'), title('a')], { open: true })),
      [{ paragraph: ['b'] }, { paragraph: ['a'] }],
    ],
    [
      'a whole section is kept',
      doc(el('collapsible-container', [title('a'), content('b')], { open: true })),
      [{ 'collapsible-container': [{ 'collapsible-title': [{ paragraph: ['a'] }] }, { 'collapsible-content': [{ paragraph: ['b'] }] }] }],
    ],
    ['a layout item outside a layout is replaced by its children', doc(el('layout-item', [p(t('col'))])), [{ paragraph: ['col'] }]],
    [
      'an empty layout item gets an empty paragraph',
      doc(el('layout-container', [el('layout-item', [p(t('a'))]), el('layout-item', [])], { templateColumns: '1fr 1fr' })),
      [{ 'layout-container': [{ 'layout-item': [{ paragraph: ['a'] }] }, { 'layout-item': [{ paragraph: [] }] }] }],
    ],
    [
      'a layout holding something else than columns is replaced by its children',
      doc(el('layout-container', [el('layout-item', [p(t('a'))]), p(t('stray'))], { templateColumns: '1fr 1fr' })),
      [{ paragraph: ['a'] }, { paragraph: ['stray'] }],
    ],
    ['an empty overflow is removed', doc(p(t('a'), el('overflow', []))), [{ paragraph: ['a'] }]],
  ])('%s', (_name, text, root) => {
    expect((shape(loaded(text)) as { root: unknown }).root).toEqual(root);
  });

  test.each([
    ['missing', undefined, [row(cell(), cell(), cell())], [92, 92, 92]],
    ['too short', [100], [row(cell(), cell(), cell())], [100, 92, 92]],
    ['too long', [100, 120, 140], [row(cell(), cell())], [100, 120]],
    ['counted with column spans', undefined, [row(cell(2), cell()), row(cell(), cell(), cell())], [92, 92, 92]],
  ])('table column widths %s are filled with 92 per column', (_name, colWidths, rows, expected) => {
    const table = loaded(doc(el('table', rows, colWidths ? { colWidths } : {}))).children![0];
    expect(table.colWidths).toEqual(expected);
  });

  test('the rules also repair what an edit leaves behind', () => {
    const editor = createDocumentEditor();
    loadDocument(editor, doc(p(t('start'))));
    editor.update(
      () => {
        $getRoot().append($createLayoutItemNode().append($createParagraphNode().append($createTextNode('orphan'))));
      },
      { discrete: true },
    );
    expect((shape(JSON.parse(serializeEditor(editor)).root) as { root: unknown }).root).toEqual([
      { paragraph: ['start'] },
      { paragraph: ['orphan'] },
    ]);
  });
});

// Crafted content cannot act on its own once it is in a document: link
// addresses outside the link rule and styles outside the document's own
// become harmless in the stored form, whether the content was stored, pasted
// or imported as HTML.
import { describe, expect, it } from 'vitest';
import { $getRoot, type LexicalEditor } from 'lexical';
import { $insertDataTransferForRichText } from '@lexical/clipboard';
import { createDocumentEditor } from './headless';
import { loadDocument } from './load';
import { serializeEditor } from './serialize';
import { cleanTextStyle } from './textStyle';

type Node = Record<string, unknown> & { children?: Node[] };

function allNodes(text: string): Node[] {
  const out: Node[] = [];
  const walk = (n: Node) => {
    out.push(n);
    (n.children ?? []).forEach(walk);
  };
  walk(JSON.parse(text).root);
  return out;
}

const stored = (editor: LexicalEditor) => allNodes(serializeEditor(editor));
const links = (editor: LexicalEditor) => stored(editor).filter((n) => n.type === 'link' || n.type === 'autolink');
const styles = (editor: LexicalEditor) => stored(editor).filter((n) => n.type === 'text').map((n) => n.style);

const text = (t: string, style = '') => ({ type: 'text', text: t, format: 0, style });
const linkTo = (url: string) => ({ type: 'link', url, children: [text('click')] });
const doc = (...inline: object[]) => JSON.stringify({ root: { type: 'root', children: [{ type: 'paragraph', children: inline }] } });

function pasted(data: Record<string, string>): LexicalEditor {
  const editor = createDocumentEditor();
  loadDocument(editor, doc(text('start')));
  const transfer = { getData: (type: string) => data[type] ?? '', types: Object.keys(data) } as unknown as DataTransfer;
  editor.update(
    () => {
      const selection = $getRoot().selectEnd();
      $insertDataTransferForRichText(transfer, selection, editor);
    },
    { discrete: true },
  );
  return editor;
}

const HOSTILE = 'position: fixed; top: 0; background-image: url(https://tracker.example/pixel.gif);';

describe('link addresses', () => {
  const cases: Array<[string, () => LexicalEditor]> = [
    ['a stored document', () => {
      const editor = createDocumentEditor();
      loadDocument(editor, doc(linkTo('javascript:alert(1)'), { ...linkTo('JavaScript:alert(2)'), type: 'autolink' }));
      return editor;
    }],
    ['a legacy HTML body', () => {
      const editor = createDocumentEditor();
      loadDocument(editor, '<p><a href="javascript:alert(1)">click</a> <a href="data:text/html,x">data</a></p>');
      return editor;
    }],
    ['pasted HTML', () => pasted({ 'text/html': '<p><a href="javascript:alert(1)">click</a></p>' })],
    ['pasted editor content', () =>
      pasted({
        'application/x-lexical-editor': JSON.stringify({ namespace: 'vantrel-document', nodes: [{ ...linkTo('javascript:alert(1)'), version: 1 }] }),
      })],
  ];
  it.each(cases)('outside the rule become about:blank in %s', (_name, make) => {
    const found = links(make());
    expect(found.length).toBeGreaterThan(0);
    for (const link of found) expect(link.url).toBe('about:blank');
  });

  it('allowed addresses are stored unchanged', () => {
    const editor = createDocumentEditor();
    loadDocument(editor, doc(linkTo('https://example.com/a?b=1'), linkTo('mailto:a@b.c')));
    expect(links(editor).map((l) => l.url)).toEqual(['https://example.com/a?b=1', 'mailto:a@b.c']);
  });
});

describe('text styles', () => {
  it.each([
    ['font-size: 20px;color: #d0021b;', 'font-size: 20px;color: #d0021b;'],
    ["font-family: 'Courier New';background-color: rgb(255, 0, 0);", "font-family: 'Courier New';background-color: rgb(255, 0, 0);"],
    [HOSTILE, ''],
    ['color: red; background: url(https://t.example/x)', 'color: red;'],
    ['font-size: 500px; color: expression(alert(1));', ''],
    ['font-family: x\\29 ;color:#fff', 'color: #fff;'],
    ['background-color: rgb(1,2,3) url(x);', ''],
  ])('%s keeps %s', (input, expected) => {
    expect(cleanTextStyle(input)).toBe(expected);
  });

  const cases: Array<[string, () => LexicalEditor]> = [
    ['a stored document', () => {
      const editor = createDocumentEditor();
      loadDocument(editor, doc(text('styled', HOSTILE + 'color: #123456;')));
      return editor;
    }],
    ['pasted editor content', () =>
      pasted({
        'application/x-lexical-editor': JSON.stringify({
          namespace: 'vantrel-document',
          nodes: [{ ...text('styled', HOSTILE + 'color: #123456;'), detail: 0, mode: 'normal', version: 1 }],
        }),
      })],
  ];
  it.each(cases)('outside the document rules are dropped from %s', (_name, make) => {
    const all = styles(make());
    expect(all).toContain('color: #123456;');
    for (const style of all) expect(style).not.toMatch(/url|position/);
  });
});

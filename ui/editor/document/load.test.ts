import { afterEach, describe, expect, test, vi } from 'vitest';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { $getRoot } from 'lexical';
import { createDocumentEditor } from './headless';
import { loadDocument } from './load';
import { normalizeDocumentText } from './normalize';
import { serializeEditor } from './serialize';

const EMPTY_PARAGRAPH =
  '{"children":[],"direction":null,"format":"","indent":0,"type":"paragraph","version":1,"textFormat":0,"textStyle":""}';
const ONE_EMPTY_PARAGRAPH = `{"root":{"children":[${EMPTY_PARAGRAPH}],"direction":null,"format":"","indent":0,"type":"root","version":1}}`;

function load(text: string) {
  const editor = createDocumentEditor();
  const kind = loadDocument(editor, text);
  const blocks = editor.getEditorState().read(() =>
    $getRoot()
      .getChildren()
      .map((b) => [b.getType(), b.getTextContent()]),
  );
  return { editor, kind, blocks };
}

afterEach(() => vi.restoreAllMocks());

describe('the first sample leaf in its short form', () => {
  const short = {
    root: {
      type: 'root',
      children: [
        { type: 'heading', tag: 'h1', children: [{ type: 'text', text: 'Welcome to Vantrel!', format: 1 }] },
        {
          type: 'paragraph',
          children: [
            {
              type: 'text',
              text: "Vantrel is a modern note-taking application with a tree-inspired structure. Here's how to get started:",
            },
          ],
        },
        { type: 'heading', tag: 'h2', children: [{ type: 'text', text: 'Branches & Leafs', format: 1 }] },
        {
          type: 'paragraph',
          children: [
            { type: 'text', text: '• ' },
            { type: 'text', text: 'Branches', format: 1 },
            { type: 'text', text: ' are your main organizational units (like projects or clients)' },
          ],
        },
      ],
    },
  };

  test('reads with defaults and is written in the full form', () => {
    const { editor, kind } = load(JSON.stringify(short));
    expect(kind).toBe('document');
    const full = readFileSync(join(__dirname, 'golden', 'sample-leaf-full.json'), 'utf8');
    expect(serializeEditor(editor)).toBe(normalizeDocumentText(full));
  });
});

describe('bodies that are not documents', () => {
  test.each([
    ['empty', '', [['paragraph', '']]],
    ['white space only', ' \n\t ', [['paragraph', '']]],
    ['one line of plain text', 'Call the supplier', [['paragraph', 'Call the supplier']]],
    ['several lines of plain text', 'first line\nsecond   line\n\tthird', [['paragraph', 'first line second line third']]],
    ['two HTML paragraphs', '<p>One</p><p>Two</p>', [['paragraph', 'One'], ['paragraph', 'Two']]],
    ['an HTML heading and loose text', '<h2>Title</h2>tail text', [['heading', 'Title'], ['paragraph', 'tail text']]],
    ['a number, which is JSON but no document', '42', [['paragraph', '42']]],
    ['HTML without any content', '<div>   </div>', [['paragraph', '']]],
  ])('%s is read by the HTML rule', (_name, text, blocks) => {
    const result = load(text);
    expect(result.kind).toBe('converted');
    expect(result.blocks).toEqual(blocks);
  });

  test('a document without any block opens as one empty paragraph', () => {
    const result = load('{"root":{"children":[],"direction":null,"format":"","indent":0,"type":"root","version":1}}');
    expect(result.kind).toBe('document');
    expect(serializeEditor(result.editor)).toBe(ONE_EMPTY_PARAGRAPH);
  });

  test('an empty body is written as one empty paragraph', () => {
    expect(serializeEditor(load('').editor)).toBe(ONE_EMPTY_PARAGRAPH);
  });

  test('a failing conversion leaves one empty paragraph and logs it', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(DOMParser.prototype, 'parseFromString').mockImplementation(() => {
      throw new Error('parser broke');
    });
    const result = load('<p>anything</p>');
    expect(result.blocks).toEqual([['paragraph', '']]);
    expect(error).toHaveBeenCalledWith('Failed to import HTML', expect.any(Error));
  });
});

describe('JSON that is no document of the catalogue', () => {
  const unknownType = JSON.stringify({
    root: {
      children: [{ type: 'kanban-board', version: 1, columns: ['Todo', 'Done'] }],
      direction: null,
      format: '',
      indent: 0,
      type: 'root',
      version: 1,
    },
  });

  test.each([
    ['a node type the editor does not know', unknownType],
    ['a text node without text', '{"root":{"type":"root","children":[{"type":"paragraph","children":[{"type":"text"}]}]}}'],
    ['an object without a root', '{"title":"Groceries","items":["milk","eggs"]}'],
    ['an array', '["milk","eggs"]'],
    ['text straight under the root', '{"root":{"type":"root","children":[{"type":"text","text":"loose"}]}}'],
  ])('%s is shown as its text, not as garbage', (_name, text) => {
    const result = load(text);
    expect(result.kind).toBe('unreadable');
    const shown = result.blocks.map(([, t]) => t).join('\n');
    // Every value of the stored JSON is readable on screen.
    expect(JSON.parse(shown)).toEqual(JSON.parse(text));
    expect(result.blocks.every(([type]) => type === 'paragraph')).toBe(true);
  });
});

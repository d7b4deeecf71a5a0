import { afterEach, describe, expect, test } from 'vitest';
import { $createParagraphNode, $getRoot, $isDecoratorNode, $isElementNode, createEditor, type LexicalEditor, type LexicalNode } from 'lexical';
import { createDocumentEditor } from '../document/headless';
import { loadDocument } from '../document/load';
import { serializeEditor } from '../document/serialize';
import { documentPlainText } from '../document/plainText';
import { $createCollapsibleSection, $createLayout, $createTableWithHeaders } from '../document/create';
import {
  $createDateTimeNode,
  $createImageNode,
  $createLeafReferenceNode,
  $createMentionNode,
  $createNewPollNode,
  $createStickyNode,
  $isPollNode,
  dateTimeText,
  EDITOR_NODES,
  figmaIdFrom,
  tweetIdFrom,
  youTubeIdFrom,
  editorTheme,
  forgetShownReferenceText,
  localMidnightISO,
  recordShownReferenceText,
  sceneHasDrawing,
  VOTER_NAME,
} from './index';

const doc = (...children: object[]) => JSON.stringify({ root: { type: 'root', children } });
const p = (...children: object[]) => ({ type: 'paragraph', children });

function build(make: () => LexicalNode[]): { editor: LexicalEditor; root: Record<string, unknown>[] } {
  const editor = createDocumentEditor();
  editor.update(
    () => {
      const root = $getRoot().clear();
      for (const node of make()) {
        const inline = $isElementNode(node) || $isDecoratorNode(node) ? node.isInline() : true;
        root.append(inline ? $createParagraphNode().append(node) : node);
      }
    },
    { discrete: true },
  );
  return { editor, root: JSON.parse(serializeEditor(editor)).root.children };
}

describe('text content for plain-text copy', () => {
  afterEach(() => forgetShownReferenceText('ref'));

  test.each([
    ['a page break is a line break', { type: 'page-break', version: 1 }, '\n'],
    ['a formula is its TeX', { type: 'equation', version: 1, equation: 'a^2+b^2', inline: false }, 'a^2+b^2'],
    ['a post is its address', { type: 'tweet', version: 1, format: '', id: '20' }, 'https://x.com/i/status/20'],
    ['a video is its address', { type: 'youtube', version: 1, format: '', videoID: 'dQw4w9WgXcQ' }, 'https://www.youtube.com/watch?v=dQw4w9WgXcQ'],
    ['a design is its address', { type: 'figma', version: 1, format: '', documentID: '3j8ndOzAb7SGd2tvH0Iqds' }, 'https://www.figma.com/file/3j8ndOzAb7SGd2tvH0Iqds'],
    ['a picture has none', p({ type: 'image', version: 1, src: 'x.png', altText: 'x' }), ''],
    ['a reference off screen is its field key in braces', p({ leafId: 'item-1', field: 'title', type: 'leaf-reference', version: 1 }), '{{title}}'],
  ])('%s', (_name, node, text) => {
    const editor = createDocumentEditor();
    loadDocument(editor, doc(node));
    expect(documentPlainText(editor.getEditorState())).toBe(text);
  });

  test('a date stamp is its day, with the time only when it is not midnight', () => {
    expect(dateTimeText(new Date(2025, 2, 4).toISOString())).toBe('Tue Mar 04 2025');
    expect(dateTimeText(new Date(2025, 2, 4, 9, 5).toISOString())).toBe('Tue Mar 04 2025 09:05');
    expect(dateTimeText('soon')).toBe('Invalid Date');
  });

  test('a reference on screen is the text it shows', () => {
    const editor = createDocumentEditor();
    loadDocument(editor, doc(p({ leafId: 'item-1', field: 'status', type: 'leaf-reference', version: 1 })));
    const key = editor.getEditorState().read(() => $getRoot().getFirstDescendant()!.getKey());
    recordShownReferenceText(key, 'On Hold');
    expect(documentPlainText(editor.getEditorState())).toBe('On Hold');
    forgetShownReferenceText(key);
  });
});

describe('creating program nodes', () => {
  test('a picture: natural size, limit 500, caption empty and hidden', () => {
    const { root } = build(() => [$createImageNode({ src: 'data:image/png;base64,AA==', altText: 'dot' })]);
    expect((root[0].children as object[])[0]).toEqual({
      type: 'image',
      version: 1,
      altText: 'dot',
      caption: { editorState: { root: { children: [], direction: null, format: '', indent: 0, type: 'root', version: 1 } } },
      height: 0,
      maxWidth: 500,
      showCaption: false,
      src: 'data:image/png;base64,AA==',
      width: 0,
    });
  });

  test('a sticky note: top-left, yellow, empty caption', () => {
    const { root } = build(() => [$createStickyNode()]);
    expect(root[0]).toMatchObject({ type: 'sticky', color: 'yellow', xOffset: 0, yOffset: 0 });
  });

  test('a poll: the question and two empty options with five-letter ids', () => {
    const { root } = build(() => [$createNewPollNode('Where?')]);
    const poll = root[0] as { question: string; options: Array<{ text: string; uid: string; votes: string[] }> };
    expect(poll.question).toBe('Where?');
    expect(poll.options).toHaveLength(2);
    for (const option of poll.options) {
      expect(option.text).toBe('');
      expect(option.uid).toMatch(/^[a-z]{5}$/);
      expect(option.votes).toEqual([]);
    }
  });

  test('a mention is segmented and directionless', () => {
    const { root } = build(() => [$createMentionNode('Morgan Ashdale')]);
    expect((root[0].children as object[])[0]).toEqual({
      detail: 1, format: 0, mode: 'segmented', style: '', text: 'Morgan Ashdale', type: 'mention', version: 1,
      mentionName: 'Morgan Ashdale',
    });
  });

  test('a date stamp is the local midnight of the chosen day', () => {
    const { root } = build(() => [$createDateTimeNode(localMidnightISO(new Date(2025, 2, 5, 17, 45)))]);
    const stamp = (root[0].children as Array<{ dateTime: string }>)[0].dateTime;
    expect(new Date(stamp).getTime()).toBe(new Date(2025, 2, 5).getTime());
    expect(stamp).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  });

  test('a reference is stored with exactly its four keys', () => {
    const { root } = build(() => [$createLeafReferenceNode('item-9', 'priority')]);
    expect(JSON.stringify((root[0].children as object[])[0])).toBe(
      '{"leafId":"item-9","field":"priority","type":"leaf-reference","version":1}',
    );
  });

  test('a collapsible section is open with an empty paragraph in title and content', () => {
    const { root } = build(() => [$createCollapsibleSection().node]);
    expect(root[0]).toMatchObject({
      type: 'collapsible-container',
      open: true,
      children: [
        { type: 'collapsible-title', children: [{ type: 'paragraph', children: [] }] },
        { type: 'collapsible-content', children: [{ type: 'paragraph', children: [] }] },
      ],
    });
  });

  test('a layout has one column with an empty paragraph per template term', () => {
    const { root } = build(() => [$createLayout('1fr 2fr 1fr').node]);
    expect(root[0]).toMatchObject({ type: 'layout-container', templateColumns: '1fr 2fr 1fr' });
    expect((root[0].children as object[]).map((c) => (c as { children: object[] }).children.length)).toEqual([1, 1, 1]);
  });

  test('a table has header first row and column, empty paragraphs and widths of 92', () => {
    const { root } = build(() => [$createTableWithHeaders(2, 3).node]);
    const table = root[0] as { colWidths: number[]; children: Array<{ children: Array<{ headerState: number; children: object[] }> }> };
    expect(table.colWidths).toEqual([92, 92, 92]);
    expect(table.children.map((r) => r.children.map((c) => c.headerState))).toEqual([[3, 1, 1], [2, 0, 0]]);
    expect(table.children.flatMap((r) => r.children.map((c) => c.children.length))).toEqual([1, 1, 1, 1, 1, 1]);
  });

  test.each([
    [tweetIdFrom, 'https://x.com/vantrel/status/1453114034689224704', '1453114034689224704'],
    [tweetIdFrom, 'https://twitter.com/#!/vantrel/statuses/20', '20'],
    [tweetIdFrom, 'http://x.com/vantrel/status/20', null],
    [youTubeIdFrom, 'https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=1', 'dQw4w9WgXcQ'],
    [youTubeIdFrom, 'https://youtu.be/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    [youTubeIdFrom, 'https://www.youtube.com/embed/short', null],
    [figmaIdFrom, 'https://www.figma.com/file/3j8ndOzAb7SGd2tvH0Iqds/Plan', '3j8ndOzAb7SGd2tvH0Iqds'],
    [figmaIdFrom, 'https://figma.com/proto/tooShort', null],
  ])('%o reads the id out of %s', (read, address, id) => {
    expect(read(address)).toBe(id);
  });

  test('a whiteboard scene is worth inserting only with a drawn element left', () => {
    expect(sceneHasDrawing('{"elements":[{"isDeleted":true}]}')).toBe(false);
    expect(sceneHasDrawing('{"elements":[{"isDeleted":false}]}')).toBe(true);
    expect(sceneHasDrawing('not json')).toBe(false);
  });
});

describe('behaviour shown in the editor', () => {
  const list = (type: string) =>
    doc({
      type,
      listType: 'check',
      tag: 'ul',
      children: [{ type: 'listitem', checked: true, value: 1, children: [{ type: 'text', text: 'done' }] }],
    });

  function mounted(text: string): HTMLElement {
    const host = document.createElement('div');
    host.contentEditable = 'true';
    document.body.append(host);
    const editor = createEditor({ nodes: [...EDITOR_NODES], theme: editorTheme, onError: (e) => { throw e; } });
    editor.setRootElement(host);
    loadDocument(editor, text);
    return host;
  }

  test('a ticked item is struck through in a task list and not in a check list', () => {
    const task = mounted(list('task-list'));
    const check = mounted(list('list'));
    expect(task.querySelector('ul.ve-task-list > li.ve-listitem-checked')).not.toBeNull();
    expect(check.querySelector('ul.ve-task-list')).toBeNull();
    expect(check.querySelector('li.ve-listitem-checked')).not.toBeNull();
  });

  test('a task list read with another list type stays a check list', () => {
    const editor = createDocumentEditor();
    loadDocument(editor, doc({ type: 'task-list', listType: 'number', tag: 'ol', start: 2, children: [{ type: 'listitem', value: 2, children: [] }] }));
    expect(JSON.parse(serializeEditor(editor)).root.children[0]).toMatchObject({ type: 'task-list', listType: 'check', tag: 'ul', start: 2 });
  });

  test('ticking a poll option adds this window\'s voter name, unticking removes it', () => {
    const editor = createDocumentEditor();
    loadDocument(editor, doc({ type: 'poll', version: 1, question: 'Q', options: [{ text: 'A', uid: 'aaaaa', votes: ['Owl'] }] }));
    const votes = () => JSON.parse(serializeEditor(editor)).root.children[0].options[0].votes;
    const toggle = () =>
      editor.update(() => {
        const poll = $getRoot().getFirstChild();
        if ($isPollNode(poll)) poll.toggleVote('aaaaa');
      }, { discrete: true });
    toggle();
    expect(votes()).toEqual(VOTER_NAME === 'Owl' ? [] : ['Owl', VOTER_NAME]);
    toggle();
    expect(votes()).toEqual(['Owl']);
  });
});

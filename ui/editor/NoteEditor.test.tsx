import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, render } from '@testing-library/react';
import { $createTextNode, $getRoot, $isElementNode, type LexicalEditor } from 'lexical';
import { NoteEditor, type NoteEditorProps } from './NoteEditor';
import { leafContextValue } from './editor/leafContext';
import { flushEditorReports } from './editor/pendingReports';
import { REPORT_PAUSE_MS } from './plugins/DocumentSyncPlugin';
import type { Leaf } from '@store/records';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { sampleBranches } from '@store/sampleData';
import { documentKey } from './window/documentKey';

const para = (text: string) =>
  `{"children":[{"detail":0,"format":0,"mode":"normal","style":"","text":"${text}","type":"text","version":1}],"direction":null,"format":"","indent":0,"type":"paragraph","version":1,"textFormat":0,"textStyle":""}`;
const doc = (...texts: string[]) =>
  `{"root":{"children":[${texts.map(para).join(',')}],"direction":null,"format":"","indent":0,"type":"root","version":1}}`;
const EMPTY_DOC =
  '{"root":{"children":[{"children":[],"direction":null,"format":"","indent":0,"type":"paragraph","version":1,"textFormat":0,"textStyle":""}],"direction":null,"format":"","indent":0,"type":"root","version":1}}';

afterEach(() => cleanup());

function mount(props: NoteEditorProps) {
  const reports: string[] = [];
  const onChange = (t: string) => reports.push(t);
  const view = render(<NoteEditor onChange={onChange} {...props} />);
  const root = view.container.querySelector('[data-testid="note-editor"]') as HTMLElement & {
    __lexicalEditor: LexicalEditor;
  };
  const editor = root.__lexicalEditor;
  const rerender = (next: NoteEditorProps) => view.rerender(<NoteEditor onChange={onChange} {...props} {...next} />);
  const text = () => editor.getEditorState().read(() => $getRoot().getTextContent());
  const type = (chars: string) =>
    act(() => {
      editor.update(
        () => {
          const last = $getRoot().getLastChild();
          if ($isElementNode(last)) last.append($createTextNode(chars));
        },
        { discrete: true },
      );
    });
  const typeAndFlush = (chars: string) => {
    type(chars);
    flushEditorReports();
  };
  return { reports, editor, root, rerender, text, type: typeAndFlush, typeOnly: type, unmount: view.unmount };
}

describe('loading rule and echo', () => {
  test.each([
    ['a stored document echoes itself', doc('Hello'), doc('Hello'), 'Hello'],
    ['a stored document with white space echoes its compact form', JSON.stringify(JSON.parse(doc('Hi')), null, 2), doc('Hi'), 'Hi'],
    ['an empty body echoes one empty paragraph', '', EMPTY_DOC, ''],
    ['a plain-text body is converted', 'Call Anna', doc('Call Anna'), 'Call Anna'],
  ])('%s', (_name, value, echo, shown) => {
    const { reports, text } = mount({ initialValue: value });
    expect(reports).toEqual([echo]);
    expect(text()).toBe(shown);
  });

  test('a host that stores each report as its value keeps the editor as it is', () => {
    const { reports, rerender, type, text, editor } = mount({ initialValue: doc('One') });
    type(' two');
    expect(reports).toHaveLength(2);
    const selectionBefore = editor.getEditorState();
    rerender({ initialValue: reports[1] });
    // Same text laid out differently is the same document too.
    rerender({ initialValue: JSON.stringify(JSON.parse(reports[1]), null, 1) });
    expect(reports).toHaveLength(2);
    expect(text()).toBe('One two');
    expect(editor.getEditorState()).toBe(selectionBefore);
  });

  test('an earlier report handed back after a newer one keeps the newer content', () => {
    const { reports, rerender, type, text } = mount({ initialValue: doc('One') });
    type(' two');
    type(' three');
    expect(reports).toHaveLength(3);
    rerender({ initialValue: reports[2] });
    rerender({ initialValue: reports[1] });
    expect(text()).toBe('One two three');
    expect(reports).toHaveLength(3);
  });

  test('a different value replaces the content and is echoed', () => {
    const { reports, rerender, text } = mount({ initialValue: doc('Old') });
    rerender({ initialValue: doc('New', 'Second') });
    expect(text()).toBe('New\n\nSecond');
    expect(reports.at(-1)).toBe(doc('New', 'Second'));
  });

  test('JSON that is no document is shown as text and reported unchanged until really edited', () => {
    const stored = '{"root":{"children":[{"type":"gadget","children":[]}],"type":"root"}}';
    const { reports, text, type } = mount({ initialValue: stored });
    expect(reports).toEqual([stored]);
    expect(text()).toContain('"gadget"');
    type('!');
    expect(reports).toHaveLength(2);
    expect(JSON.parse(reports[1]).root.type).toBe('root');
    expect(reports[1]).toContain('gadget');
  });

  test('typing is reported once it pauses, as one report of the last document; unmounting delivers what is owed', async () => {
    const { reports, typeOnly, unmount } = mount({ initialValue: doc('A') });
    typeOnly('b');
    typeOnly('c');
    expect(reports).toHaveLength(1);
    await act(() => new Promise((r) => setTimeout(r, REPORT_PAUSE_MS + 50)));
    expect(reports).toEqual([doc('A'), doc('Abc')]);
    typeOnly('d');
    unmount();
    expect(reports).toHaveLength(3);
    expect(reports[2]).toBe(doc('Abcd'));
  });

  test('a change of the selection only is not reported', () => {
    const { reports, editor } = mount({ initialValue: doc('Hello') });
    act(() => {
      editor.update(() => $getRoot().selectEnd(), { discrete: true });
    });
    expect(reports).toHaveLength(1);
  });
});

describe('stored documents open unchanged', () => {
  const golden = join(__dirname, 'document', 'golden');
  const bodies: [string, string][] = [
    ...sampleBranches(new Date()).flatMap((b) => b.leafs.map((l): [string, string] => [l.title, l.notes])),
    ...readdirSync(golden)
      .filter((f) => f.endsWith('.json'))
      .map((f): [string, string] => [f, readFileSync(join(golden, f), 'utf8')]),
  ];
  // Plugins register node transforms; none may reshape a document only
  // because it was opened, or opening a leaf would write it.
  test.each(bodies)('%s: the only report is the echo, equal to the stored document', async (_name, notes) => {
    const { reports } = mount({ initialValue: notes });
    await act(() => new Promise((r) => setTimeout(r, 50)));
    // A change waiting for a pause in typing counts too, however fast the machine.
    act(() => flushEditorReports());
    expect(reports).toEqual([documentKey(notes)]);
  }, 20_000);
});

describe('focus', () => {
  test('takes the focus once loaded without scrolling', () => {
    const focus = vi.spyOn(HTMLElement.prototype, 'focus');
    const { root } = mount({ initialValue: doc('Hello') });
    const call = focus.mock.calls.find((_args, i) => focus.mock.contexts[i] === root);
    expect(call?.[0]).toEqual({ preventScroll: true });
    focus.mockRestore();
  });
});

describe('leaf context', () => {
  const leaf = (id: string) => ({ id }) as Leaf;
  test.each([
    ['all leafs win', { allLeafs: [leaf('a')], currentBranchLeafs: [leaf('b')] }, ['a']],
    ['the branch leafs when all leafs are absent', { currentBranchLeafs: [leaf('b')] }, ['b']],
    ['nothing for a template', {}, []],
  ])('%s', (_name, inputs, ids) => {
    const value = leafContextValue(inputs);
    expect(value.leafs.map((l) => l.id)).toEqual(ids);
  });

  test('a host that gives nothing gets empty lists and no callbacks', () => {
    expect(leafContextValue({})).toEqual({
      leafs: [],
      leafsLoading: false,
      leafTypes: [],
      allTags: [],
      currentLeaf: undefined,
      onUpdateLeaf: undefined,
      onOpenInNewWindow: undefined,
      onTagsChange: undefined,
      onDroppedAutoTags: undefined,
    });
  });
});

// Code blocks are stored highlighted and with a language once edited; a
// stored block opens untouched; Enter after two empty last lines leaves it.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, render } from '@testing-library/react';
import { $getRoot, $createTextNode, $createLineBreakNode, INSERT_PARAGRAPH_COMMAND, type LexicalEditor } from 'lexical';
import { $createCodeNode, $isCodeNode } from '@lexical/code';
import { NoteEditor } from '../NoteEditor';
import { flushEditorReports } from '../editor/pendingReports';

// Mounting a whole editor is slow on a busy machine.
vi.setConfig({ testTimeout: 20_000 });
afterEach(() => cleanup());

type Node = { type: string; children?: Node[]; [key: string]: unknown };

function mount(initialValue = '') {
  const reports: string[] = [];
  const view = render(<NoteEditor initialValue={initialValue} onChange={(t) => reports.push(t)} />);
  const editor = (view.container.querySelector('[data-testid="note-editor"]') as unknown as { __lexicalEditor: LexicalEditor })
    .__lexicalEditor;
  const last = async (): Promise<Node[]> => {
    await act(() => new Promise((r) => setTimeout(r, 0)));
    flushEditorReports();
    return (JSON.parse(reports.at(-1)!).root as Node).children!;
  };
  return { editor, reports, last };
}

describe('code blocks', () => {
  test('a typed block is stored as highlighted runs with the default language', async () => {
    const { editor, last } = mount();
    act(() =>
      editor.update(
        () => {
          $getRoot().clear().append($createCodeNode().append($createTextNode("const x = 'a';")));
        },
        { discrete: true },
      ),
    );
    const code = (await last())[0];
    expect(code.language).toBe('javascript');
    const runs = code.children!.map((c) => [c.type, c.text, c.highlightType]);
    expect(runs).toContainEqual(['code-highlight', 'const', 'keyword']);
    expect(runs).toContainEqual(['code-highlight', "'a'", 'string']);
    expect(runs.every(([type]) => type === 'code-highlight')).toBe(true);
  });

  test('a block stored in the older plain-text form is brought to the highlighted form', async () => {
    const stored =
      '{"root":{"children":[{"children":[{"detail":0,"format":0,"mode":"normal","style":"","text":"let a","type":"text","version":1}],"direction":null,"format":"","indent":0,"type":"code","version":1}],"direction":null,"format":"","indent":0,"type":"root","version":1}}';
    const { last } = mount(stored);
    const code = (await last())[0];
    expect(code.language).toBe('javascript');
    expect(code.children!.map((c) => [c.type, c.text])).toEqual([
      ['code-highlight', 'let'],
      ['code-highlight', ' a'],
    ]);
  });

  test('Enter at the end of a block ending in two empty lines leaves it', async () => {
    const { editor, last } = mount();
    act(() =>
      editor.update(
        () => {
          const code = $createCodeNode('javascript').append($createTextNode('x'), $createLineBreakNode());
          $getRoot().clear().append(code);
          code.selectEnd();
        },
        { discrete: true },
      ),
    );
    for (let i = 0; i < 2; i++) act(() => void editor.dispatchCommand(INSERT_PARAGRAPH_COMMAND, undefined));
    const blocks = await last();
    expect(blocks.map((b) => b.type)).toEqual(['code', 'paragraph']);
    expect(blocks[0].children!.map((c) => c.type)).toEqual(['code-highlight']);
    editor.getEditorState().read(() => expect($isCodeNode($getRoot().getFirstChild())).toBe(true));
  });
});

// Dropped and pasted picture files become pictures named by their files.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, render } from '@testing-library/react';
import { $getRoot, PASTE_COMMAND, type LexicalEditor } from 'lexical';
import { NoteEditor } from '../../NoteEditor';
import { flushEditorReports } from '../../editor/pendingReports';
import { insertPictures } from './PicturePlugin';

// Mounting a whole editor is slow on a busy machine.
vi.setConfig({ testTimeout: 20_000 });
afterEach(() => cleanup());

function mount() {
  const reports: string[] = [];
  const view = render(<NoteEditor initialValue="" onChange={(t) => reports.push(t)} />);
  const editor = (view.container.querySelector('[data-testid="note-editor"]') as unknown as { __lexicalEditor: LexicalEditor })
    .__lexicalEditor;
  act(() => editor.update(() => $getRoot().selectEnd(), { discrete: true }));
  const images = async (expected: number) => {
    for (let i = 0; i < 100 && read().length < expected; i++) await act(() => new Promise((r) => setTimeout(r, 20)));
    return read();
  };
  const read = () => {
    flushEditorReports();
    const found: { src: string; altText: string }[] = [];
    const walk = (n: { type: string; children?: unknown[] }) => {
      if (n.type === 'image') found.push(n as unknown as { src: string; altText: string });
      (n.children ?? []).forEach((c) => walk(c as never));
    };
    walk(JSON.parse(reports.at(-1)!).root);
    return found;
  };
  return { editor, images };
}

const png = (name: string) => new File([new Uint8Array([137, 80, 78, 71])], name, { type: 'image/png' });

describe('picture files', () => {
  test('two files go in as two pictures with data addresses and their names', async () => {
    const { editor, images } = mount();
    await act(() => insertPictures(editor, [png('a.png'), png('b.png')]));
    const found = await images(2);
    expect(found.map((i) => i.altText)).toEqual(['a.png', 'b.png']);
    expect(found.every((i) => i.src.startsWith('data:image/png;base64,'))).toBe(true);
  });

  test('pasting a picture file inserts it; other files are left to the editor', async () => {
    const { editor, images } = mount();
    const data = { files: [png('shot.png'), new File(['x'], 'notes.txt', { type: 'text/plain' })], types: ['Files'] };
    const event = new Event('paste') as ClipboardEvent;
    Object.defineProperty(event, 'clipboardData', { value: data });
    act(() => void editor.dispatchCommand(PASTE_COMMAND, event));
    expect((await images(1)).map((i) => i.altText)).toEqual(['shot.png']);
  });
});

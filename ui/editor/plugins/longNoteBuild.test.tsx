// A long note is built in parts. Whatever happens while only its start is
// built (a save, the window losing the focus, closing, a new value), nothing
// but the whole note may ever be reported or written.
import { afterEach, describe, expect, test } from 'vitest';
import { act, cleanup, render, waitFor } from '@testing-library/react';
import { $createTextNode, $getRoot, $isElementNode, type LexicalEditor } from 'lexical';
import { useCallback, useSyncExternalStore } from 'react';
import type { LeafWithNotes } from '@store/records';
import { NoteEditor } from '../NoteEditor';
import { flushEditorReports } from '../editor/pendingReports';
import { EditSession } from '../window/editSession';
import { documentKey } from '../window/documentKey';
import { FIRST_PART_BLOCKS } from './DocumentSyncPlugin';

const BLOCKS = FIRST_PART_BLOCKS * 12;
const paragraph = (text: string) => ({
  children: [{ detail: 0, format: 0, mode: 'normal', style: '', text, type: 'text', version: 1 }],
  direction: null, format: '', indent: 0, type: 'paragraph', version: 1, textFormat: 0, textStyle: '',
});
// Laid out with white space, as another program may store it: the echo is then not the stored text.
const longNote = (label: string) =>
  JSON.stringify(
    { root: { children: Array.from({ length: BLOCKS }, (_, i) => paragraph(`${label} ${i + 1} #tag${i % 3}`)), direction: null, format: '', indent: 0, type: 'root', version: 1 } },
    null,
    1,
  );
const NOTE = longNote('Line');

afterEach(() => cleanup());

const editorOf = (container: HTMLElement) => {
  const root = container.querySelector('[data-testid="note-editor"]') as HTMLElement & { __lexicalEditor: LexicalEditor };
  return { root, editor: root.__lexicalEditor };
};
const blocksShown = (editor: LexicalEditor) => editor.getEditorState().read(() => $getRoot().getChildrenSize());
const built = (root: HTMLElement) => waitFor(() => expect(root.getAttribute('aria-busy')).toBeNull(), { timeout: 20_000 });
/** What a plugin or a stray update might do while the note is being built. */
const changeFirstLine = (editor: LexicalEditor) =>
  act(() => {
    editor.update(
      () => {
        const first = $getRoot().getFirstChild();
        if ($isElementNode(first)) first.append($createTextNode(' changed'));
      },
      { discrete: true },
    );
  });

describe('a long note is built in parts', () => {
  test('its start is shown at once, read-only; nothing is reported until the whole note is in', async () => {
    const reports: string[] = [];
    const { container } = render(<NoteEditor initialValue={NOTE} onChange={(t) => reports.push(t)} />);
    const { root, editor } = editorOf(container);

    expect(blocksShown(editor)).toBe(FIRST_PART_BLOCKS);
    expect(root.getAttribute('aria-busy')).toBe('true');
    expect(root.getAttribute('contenteditable')).toBe('false');
    expect(container.querySelector('[aria-label="Read-Only Mode"]')).toHaveProperty('disabled', true);
    changeFirstLine(editor);
    act(() => flushEditorReports());
    expect(reports).toEqual([]);

    await built(root);
    expect(blocksShown(editor)).toBe(BLOCKS);
    expect(root.getAttribute('contenteditable')).toBe('true');
    expect(container.querySelector('[aria-label="Read-Only Mode"]')).toHaveProperty('disabled', false);
    act(() => flushEditorReports());
    // One report: the whole note, with the change made while it was built.
    expect(reports).toHaveLength(1);
    const texts = (paragraphsOf(reports[0]) as { children: { text: string }[] }[]).map((p) => p.children.map((c) => c.text).join(''));
    expect(texts).toHaveLength(BLOCKS);
    expect(texts[0]).toBe('Line 1 #tag0 changed');
    expect(texts.at(-1)).toBe(`Line ${BLOCKS} #tag${(BLOCKS - 1) % 3}`);
  }, 30_000);

  test.each([
    ['the editor goes away', 'unmount'],
    ['a new value arrives', 'replace'],
  ] as const)('%s while only the start is built: nothing of the first note is reported', async (_name, what) => {
    const reports: string[] = [];
    const onChange = (t: string) => reports.push(t);
    const view = render(<NoteEditor initialValue={NOTE} onChange={onChange} />);
    const { editor } = editorOf(view.container);
    changeFirstLine(editor);
    if (what === 'unmount') {
      view.unmount();
      act(() => flushEditorReports());
      // Past the moment the next part was due.
      await act(() => new Promise((r) => setTimeout(r, 250)));
      expect(reports).toEqual([]);
      return;
    }
    const next = longNote('Other');
    view.rerender(<NoteEditor initialValue={next} onChange={onChange} />);
    await built(editorOf(view.container).root);
    act(() => flushEditorReports());
    expect(reports).toEqual([documentKey(next)]);
  }, 30_000);
});

const paragraphsOf = (text: string): unknown[] => JSON.parse(text).root.children;

describe('the focus once a long note is built', () => {
  test.each([
    ['left alone, the editor takes it', false],
    ['moved elsewhere meanwhile (the title field), it stays there', true],
  ])('%s', async (_name, moveIt) => {
    const view = render(
      <>
        <input aria-label="Title" />
        <NoteEditor initialValue={NOTE} />
      </>,
    );
    const { root } = editorOf(view.container);
    const title = view.getByLabelText('Title');
    // As soon as the second part is in (its first screen has been drawn), before the next one.
    const watch = new MutationObserver(() => {
      if (moveIt && root.childElementCount > FIRST_PART_BLOCKS && root.hasAttribute('aria-busy')) {
        watch.disconnect();
        title.focus();
      }
    });
    watch.observe(root, { childList: true });
    await built(root);
    watch.disconnect();
    expect(document.activeElement).toBe(moveIt ? title : root);
  }, 30_000);
});

/** The edit session of a dialog or window driving the editor, with every write it makes. */
function EditedLeaf({ session }: { session: EditSession }) {
  const s = useSyncExternalStore(session.subscribe, session.getState);
  const onChange = useCallback((text: string) => session.editorChanged(text), [session]);
  return <NoteEditor initialValue={s.document} onChange={onChange} />;
}

describe('a half-built note is never saved', () => {
  const stored: LeafWithNotes = {
    id: 'item-1', title: 'Long', notes: NOTE, createdAt: new Date(0), updatedAt: new Date(0), status: 'none',
    typeId: 'type-1', tags: [], followUpDate: null, followUpContact: '', priority: 'none', commentCount: 0, lastComment: null,
  };

  // Each way a write can start while the note is still being built.
  test.each([
    ['a title change saved at once (the save button, or the timer firing)', (s: EditSession) => (s.setTitle('Renamed'), s.save())],
    ['the window losing the focus (writes whatever it holds)', (s: EditSession) => s.saveAtOnce()],
    ['closing: the editor goes away, then what is unsaved is written', (s: EditSession, unmount: () => void) => (unmount(), s.setTitle('Renamed'), s.flush())],
  ])('%s', async (_name, interrupt) => {
    const writes: LeafWithNotes[] = [];
    const session = new EditSession({ failureText: null, write: async (l) => (writes.push(l), l) });
    session.load(stored);
    const view = render(<EditedLeaf session={session} />);
    const { root, editor } = editorOf(view.container);
    expect(root.getAttribute('aria-busy')).toBe('true');
    changeFirstLine(editor);

    await act(() => interrupt(session, view.unmount));
    if (view.container.isConnected && view.container.firstChild) {
      await built(root);
      await act(() => session.flush());
    }
    // Every write carries the whole note (the stored one, or with the change
    // made while it was built once the whole note was reported), never a part.
    expect(writes.length).toBeGreaterThan(0);
    for (const written of writes) expect(paragraphsOf(written.notes)).toHaveLength(BLOCKS);
    expect(writes[0].notes).toBe(NOTE);
  }, 30_000);
});

import { describe, expect, test } from 'vitest';
import { act, render, waitFor } from '@testing-library/react';
import { LexicalComposer } from '@lexical/react/LexicalComposer';
import { RichTextPlugin } from '@lexical/react/LexicalRichTextPlugin';
import { ContentEditable } from '@lexical/react/LexicalContentEditable';
import { LexicalErrorBoundary } from '@lexical/react/LexicalErrorBoundary';
import { $createParagraphNode, $getRoot, type LexicalEditor } from 'lexical';
import type { Leaf } from '@store/records';
import { EDITOR_NODES, editorTheme } from '../nodes';
import { $createLeafReferenceNode } from '../nodes/LeafReferenceNode';
import { LeafContextProvider } from '../editor/leafContext';
import { $documentPlainText } from './plainTextProbe.fixture';

const other: Leaf = {
  id: 'item-2',
  title: 'Budget review',
  createdAt: new Date(2025, 0, 1),
  updatedAt: new Date(2025, 0, 2),
  status: 'on-hold',
  typeId: 'type-none',
  tags: [],
  followUpDate: null,
  followUpContact: '',
  priority: 'none',
  commentCount: 0, lastComment: null,
};

function Editor({ leafs, editorRef, loading }: { leafs: Leaf[]; editorRef: { current: LexicalEditor | null }; loading?: boolean }) {
  return (
    <LexicalComposer
      initialConfig={{
        namespace: 'reference-view-test',
        nodes: [...EDITOR_NODES],
        theme: editorTheme,
        onError: (e) => {
          throw e;
        },
        editorState: (editor) => {
          editorRef.current = editor;
          $getRoot().append(
            $createParagraphNode().append(
              $createLeafReferenceNode('item-2', 'status'),
              $createLeafReferenceNode('item-2', 'card'),
              $createLeafReferenceNode('item-404', 'title'),
            ),
          );
        },
      }}
    >
      <LeafContextProvider inputs={{ allLeafs: leafs, leafsLoading: loading }}>
        <RichTextPlugin contentEditable={<ContentEditable />} ErrorBoundary={LexicalErrorBoundary} />
      </LeafContextProvider>
    </LexicalComposer>
  );
}

describe('a reference on screen', () => {
  test('shows the context leaf, follows its changes, and records what it shows for copy', async () => {
    const editorRef: { current: LexicalEditor | null } = { current: null };
    const view = render(<Editor leafs={[other]} editorRef={editorRef} />);
    await waitFor(() => expect(view.container.querySelector('[data-leaf-reference="chip"]')?.textContent).toBe('On Hold'));
    expect(view.container.querySelector('[data-leaf-reference="card"]')?.textContent).toContain('Budget review');
    const missing = view.container.querySelector('[data-leaf-reference="missing"]');
    expect(missing?.textContent).toBe('ref not found');
    expect(missing?.getAttribute('title')).toBe('Referenced note not found');
    expect($documentPlainText(editorRef.current!)).toBe('On HoldBudget review[ref not found]');

    // The host refreshed its list after a write of the other leaf.
    view.rerender(<Editor leafs={[{ ...other, status: 'complete', title: 'Budget done' }]} editorRef={editorRef} />);
    await waitFor(() => expect(view.container.querySelector('[data-leaf-reference="chip"]')?.textContent).toBe('Complete'));
    expect($documentPlainText(editorRef.current!)).toBe('CompleteBudget done[ref not found]');

    // The other leaf was deleted.
    view.rerender(<Editor leafs={[]} editorRef={editorRef} />);
    await waitFor(() => expect(view.container.querySelectorAll('[data-leaf-reference="missing"]')).toHaveLength(3));

    act(() => view.unmount());
    // Off screen the text falls back to the field key.
    expect($documentPlainText(editorRef.current!)).toBe('{{status}}{{card}}{{title}}');
  });

  test('while the leafs are still being read, a leaf not listed yet is waited for, not reported missing', async () => {
    const editorRef: { current: LexicalEditor | null } = { current: null };
    const view = render(<Editor leafs={[]} loading editorRef={editorRef} />);
    await waitFor(() => expect(view.container.querySelectorAll('[data-leaf-reference="waiting"]')).toHaveLength(3));
    expect(view.container.querySelector('[data-leaf-reference="missing"]')).toBeNull();
    // Copy gives the field keys, never a "not found" that is not known yet.
    expect($documentPlainText(editorRef.current!)).toBe('{{status}}{{card}}{{title}}');

    // The list arrives: the known leaf is drawn, the unknown one is missing now.
    view.rerender(<Editor leafs={[other]} editorRef={editorRef} />);
    await waitFor(() => expect(view.container.querySelector('[data-leaf-reference="chip"]')?.textContent).toBe('On Hold'));
    expect(view.container.querySelectorAll('[data-leaf-reference="missing"]')).toHaveLength(1);
    expect($documentPlainText(editorRef.current!)).toBe('On HoldBudget review[ref not found]');
    act(() => view.unmount());
  });
});

import { describe, expect, test } from 'vitest';
import { act, render } from '@testing-library/react';
import { LexicalComposer } from '@lexical/react/LexicalComposer';
import { RichTextPlugin } from '@lexical/react/LexicalRichTextPlugin';
import { ContentEditable } from '@lexical/react/LexicalContentEditable';
import { LexicalErrorBoundary } from '@lexical/react/LexicalErrorBoundary';
import { $isHashtagNode } from '@lexical/hashtag';
import {
  $createParagraphNode,
  $createTextNode,
  $getRoot,
  $getSelection,
  $isElementNode,
  $isRangeSelection,
  type LexicalEditor,
} from 'lexical';
import { EDITOR_NODES, editorTheme } from '../nodes';
import { HashtagPlugin } from './HashtagPlugin';

function mount(stored: string): LexicalEditor {
  let editor: LexicalEditor | null = null;
  render(
    <LexicalComposer
      initialConfig={{
        namespace: 'hashtag-test',
        nodes: [...EDITOR_NODES],
        theme: editorTheme,
        onError: (e) => {
          throw e;
        },
        editorState: (e) => {
          editor = e;
          $getRoot().append($createParagraphNode().append($createTextNode(stored)));
        },
      }}
    >
      <RichTextPlugin contentEditable={<ContentEditable />} ErrorBoundary={LexicalErrorBoundary} />
      <HashtagPlugin />
    </LexicalComposer>,
  );
  return editor!;
}

/** Each inline node of the first paragraph as [type, text]. */
function inline(editor: LexicalEditor): [string, string][] {
  return editor.getEditorState().read(() => {
    const block = $getRoot().getFirstChild();
    return $isElementNode(block) ? block.getChildren().map((n) => [n.getType(), n.getTextContent()] as [string, string]) : [];
  });
}

function act$(editor: LexicalEditor, fn: () => void) {
  act(() => editor.update(fn, { discrete: true }));
}

describe('hashtags are made from typed text only', () => {
  test('stored "#words" stay text through the first updates; a typed one becomes a hashtag and goes again when its "#" goes', () => {
    const editor = mount('stored #tag');
    // The update right after the plugin starts (the caret put at the start on focus).
    act$(editor, () => $getRoot().selectStart());
    act$(editor, () => $getRoot().selectEnd());
    expect(inline(editor)).toEqual([['text', 'stored #tag']]);

    // Typed key by key at the end of the same text.
    for (const key of [' ', '#', 'g', 'o']) {
      act$(editor, () => {
        const selection = $getSelection();
        if ($isRangeSelection(selection)) selection.insertText(key);
      });
    }
    expect(inline(editor)).toEqual([
      ['text', 'stored #tag '],
      ['hashtag', '#go'],
    ]);
    expect(editor.getEditorState().read(() => $getRoot().getAllTextNodes().filter($isHashtagNode).length)).toBe(1);

    // Backspace down to the bare "#" (as the text node holds it afterwards): plain text again.
    act$(editor, () => {
      const hashtag = $getRoot().getAllTextNodes().find($isHashtagNode)!;
      hashtag.setTextContent('#').select(1, 1);
    });
    expect(inline(editor).map(([type]) => type)).not.toContain('hashtag');
    expect(inline(editor).map(([, text]) => text).join('')).toBe('stored #tag #');
  });
});

// Hashtags are made from what the user types, never from stored text. The
// framework runs every transform over a freshly loaded document, and stored
// "#words" must stay as they were stored: opening a note must not change it.
// So a text node is only looked at when this very update changed its text,
// and only a hashtag whose last character was just typed at the caret is made.
import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $createHashtagNode, $isHashtagNode, HashtagNode } from '@lexical/hashtag';
import { $isCodeNode } from '@lexical/code';
import { mergeRegister } from '@lexical/utils';
import {
  $createTextNode,
  $getSelection,
  $hasUpdateTag,
  $isRangeSelection,
  $isTextNode,
  HISTORIC_TAG,
  TextNode,
  type LexicalEditor,
} from 'lexical';
import { LOAD_TAG } from './DocumentSyncPlugin';
import { findHashtag, findHashtags } from '../hashtags/hashtagRule';
import { $typedAtCaret } from '../transforms/typedAtCaret';

/** True when this update changed the node's text (a new node counts). */
function $changedNow(editor: LexicalEditor, node: TextNode): boolean {
  if ($hasUpdateTag(LOAD_TAG) || $hasUpdateTag(HISTORIC_TAG)) return false;
  const before = editor.getEditorState()._nodeMap.get(node.getKey());
  return !$isTextNode(before) || before.__text !== node.getTextContent() || before.getType() !== node.getType();
}

function $plainTextTransform(editor: LexicalEditor, node: TextNode): void {
  if (!node.isSimpleText() || $isCodeNode(node.getParent()) || !$changedNow(editor, node)) return;
  const text = node.getTextContent();
  const prev = node.getPreviousSibling();
  // A hashtag just before this text may grow into it (a space between them was deleted).
  if ($isHashtagNode(prev)) {
    const prevText = prev.getTextContent();
    const joined = findHashtag(prevText + text);
    if (joined !== null && joined.start === 0 && joined.end > prevText.length) {
      const taken = joined.end - prevText.length;
      prev.setTextContent(prevText + text.slice(0, taken));
      if (taken === text.length) {
        prev.select();
        node.remove();
      } else node.setTextContent(text.slice(taken));
      return;
    }
  }
  // The character before this node decides whether a "#" at its start begins a word.
  const lead = $isTextNode(prev) ? prev.getTextContent().slice(-1) : '';
  const typed = findHashtags(lead + text)
    .map((h) => ({ start: h.start - lead.length, end: h.end - lead.length }))
    .find((h) => h.start >= 0 && $typedAtCaret(node, h.end));
  if (!typed) return;
  const { start, end } = typed;
  const parts = node.splitText(start, end);
  const target = start === 0 ? parts[0] : parts[1];
  const hashtag = $createHashtagNode(target.getTextContent()).setFormat(target.getFormat()).setStyle(target.getStyle());
  // A caret inside the replaced text moves to the hashtag's end, where it was typed.
  target.replace(hashtag);
}

function $hashtagTransform(editor: LexicalEditor, node: HashtagNode): void {
  if (!$changedNow(editor, node)) return;
  const text = node.getTextContent();
  const found = findHashtag(text);
  if (found !== null && found.start === 0) {
    // Text typed right after the hashtag that cannot belong to it goes back to plain text.
    if (found.end < text.length) node.splitText(found.end);
    return;
  }
  const selection = $getSelection();
  const caret = $isRangeSelection(selection) && selection.isCollapsed() && selection.anchor.key === node.getKey() ? selection.anchor.offset : null;
  const plain = $createTextNode(text).setFormat(node.getFormat()).setStyle(node.getStyle());
  node.replace(plain);
  if (caret !== null) plain.select(caret, caret);
}

export function HashtagPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(
    () =>
      mergeRegister(
        editor.registerNodeTransform(TextNode, (node) => $plainTextTransform(editor, node)),
        editor.registerNodeTransform(HashtagNode, (node) => $hashtagTransform(editor, node)),
      ),
    [editor],
  );
  return null;
}

// Automatic transforms act on what is being typed, not on stored text that
// happens to match when a note is opened: a match counts only when the
// collapsed caret sits in the same text node, at its end or one character on
// (the space or punctuation that completed the word).
import { $getSelection, $isRangeSelection, type TextNode } from 'lexical';

export function $typedAtCaret(node: TextNode, matchEnd: number, slack = 0): boolean {
  const selection = $getSelection();
  if (!$isRangeSelection(selection) || !selection.isCollapsed()) return false;
  const { anchor } = selection;
  return anchor.type === 'text' && anchor.key === node.getKey() && anchor.offset >= matchEnd && anchor.offset <= matchEnd + slack;
}

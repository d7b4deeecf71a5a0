// The block formats the toolbar offers and how the one under the caret is named.
import { $isListNode, ListNode } from '@lexical/list';
import { $isHeadingNode } from '@lexical/rich-text';
import { $isCodeNode } from '@lexical/code';
import { $getNearestNodeOfType } from '@lexical/utils';
import type { LexicalNode } from 'lexical';

export const BLOCK_FORMATS = {
  paragraph: 'Normal',
  h1: 'Heading 1',
  h2: 'Heading 2',
  h3: 'Heading 3',
  bullet: 'Bullet List',
  number: 'Numbered List',
  check: 'Check List',
  quote: 'Quote',
  code: 'Code Block',
} as const;

export type BlockFormat = keyof typeof BLOCK_FORMATS;

/** The format of the top-level block holding `anchor`. */
export function $blockFormatOf(anchor: LexicalNode): BlockFormat {
  const block = anchor.getKey() === 'root' ? anchor : anchor.getTopLevelElementOrThrow();
  if ($isListNode(block)) {
    const list = $getNearestNodeOfType(anchor, ListNode) ?? block;
    const type = list.getListType();
    return type === 'number' ? 'number' : type === 'check' ? 'check' : 'bullet';
  }
  if ($isHeadingNode(block)) {
    const tag = block.getTag();
    return tag === 'h1' || tag === 'h2' || tag === 'h3' ? tag : 'h3';
  }
  if ($isCodeNode(block)) return 'code';
  if (block.getType() === 'task-list') return 'check';
  if (block.getType() === 'quote') return 'quote';
  return 'paragraph';
}

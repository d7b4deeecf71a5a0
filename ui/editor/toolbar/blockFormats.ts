// The block formats the toolbar offers and how the one under the caret is named.
import { $isListNode, ListNode } from '@lexical/list';
import { $isHeadingNode } from '@lexical/rich-text';
import { $isCodeNode } from '@lexical/code';
import { $getNearestNodeOfType } from '@lexical/utils';
import type { LexicalNode } from 'lexical';

/** The name the block-format control shows for the block under the caret. */
export const BLOCK_FORMATS = {
  paragraph: 'Normal',
  h1: 'Heading 1',
  h2: 'Heading 2',
  h3: 'Heading 3',
  h4: 'Heading 4',
  h5: 'Heading 5',
  h6: 'Heading 6',
  bullet: 'Bulleted List',
  number: 'Numbered List',
  check: 'Check List',
  quote: 'Quote',
  code: 'Code Block',
} as const;

export type BlockFormat = keyof typeof BLOCK_FORMATS;

/** The block-format drop-down, in its order, with each entry's shortcut. */
export const BLOCK_FORMAT_MENU: ReadonlyArray<{ format: BlockFormat; label: string; shortcut: string }> = [
  { format: 'paragraph', label: 'Normal', shortcut: 'Ctrl+Alt+0' },
  { format: 'h1', label: 'Heading 1', shortcut: 'Ctrl+Alt+1' },
  { format: 'h2', label: 'Heading 2', shortcut: 'Ctrl+Alt+2' },
  { format: 'h3', label: 'Heading 3', shortcut: 'Ctrl+Alt+3' },
  { format: 'number', label: 'Numbered List', shortcut: 'Ctrl+Shift+7' },
  { format: 'bullet', label: 'Bullet List', shortcut: 'Ctrl+Shift+8' },
  { format: 'check', label: 'Check List', shortcut: 'Ctrl+Shift+9' },
  { format: 'quote', label: 'Quote', shortcut: 'Ctrl+Shift+Q' },
  { format: 'code', label: 'Code Block', shortcut: 'Ctrl+Alt+C' },
];

/** The format of the top-level block holding `anchor`. */
export function $blockFormatOf(anchor: LexicalNode): BlockFormat {
  const block = anchor.getKey() === 'root' ? anchor : anchor.getTopLevelElementOrThrow();
  if ($isListNode(block)) {
    const list = $getNearestNodeOfType(anchor, ListNode) ?? block;
    const type = list.getListType();
    return type === 'number' ? 'number' : type === 'check' ? 'check' : 'bullet';
  }
  if ($isHeadingNode(block)) {
    return block.getTag();
  }
  if ($isCodeNode(block)) return 'code';
  if (block.getType() === 'task-list') return 'check';
  if (block.getType() === 'quote') return 'quote';
  return 'paragraph';
}

import type { Klass, LexicalNode } from 'lexical';
import { HeadingNode, QuoteNode } from '@lexical/rich-text';
import { ListItemNode, ListNode } from '@lexical/list';
import { CodeHighlightNode, CodeNode } from '@lexical/code';
import { TableCellNode, TableNode, TableRowNode } from '@lexical/table';
import { AutoLinkNode, LinkNode } from '@lexical/link';
import { HashtagNode } from '@lexical/hashtag';
import { OverflowNode } from '@lexical/overflow';
import { MarkNode } from '@lexical/mark';
import { HorizontalRuleNode } from '@lexical/extension';

export { editorTheme } from './theme';

// Every node class the note editor registers. Paragraph, text, line break and
// tab nodes are built into the framework and need no entry.
export const EDITOR_NODES: ReadonlyArray<Klass<LexicalNode>> = [
  HeadingNode,
  QuoteNode,
  ListNode,
  ListItemNode,
  CodeNode,
  CodeHighlightNode,
  TableNode,
  TableRowNode,
  TableCellNode,
  LinkNode,
  AutoLinkNode,
  HashtagNode,
  OverflowNode,
  MarkNode,
  HorizontalRuleNode,
];

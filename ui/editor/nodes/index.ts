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
import { TaskListNode } from './TaskListNode';
import { ImageNode } from './ImageNode';
import { EquationNode } from './EquationNode';
import { WhiteboardNode } from './WhiteboardNode';
import { StickyNode } from './StickyNode';
import { PollNode } from './PollNode';
import { MentionNode } from './MentionNode';
import { EmojiNode } from './EmojiNode';
import { KeywordNode } from './KeywordNode';
import { AutocompleteNode } from './AutocompleteNode';
import { SpecialTextNode } from './SpecialTextNode';
import { TweetNode } from './TweetNode';
import { YouTubeNode } from './YouTubeNode';
import { FigmaNode } from './FigmaNode';
import { CollapsibleContainerNode } from './CollapsibleContainerNode';
import { CollapsibleTitleNode } from './CollapsibleTitleNode';
import { CollapsibleContentNode } from './CollapsibleContentNode';
import { LayoutContainerNode } from './LayoutContainerNode';
import { LayoutItemNode } from './LayoutItemNode';
import { PageBreakNode } from './PageBreakNode';
import { DateTimeNode } from './DateTimeNode';
import { LeafReferenceNode } from './LeafReferenceNode';
import './nodes.css';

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
  TaskListNode,
  ImageNode,
  EquationNode,
  WhiteboardNode,
  StickyNode,
  PollNode,
  MentionNode,
  EmojiNode,
  KeywordNode,
  AutocompleteNode,
  SpecialTextNode,
  TweetNode,
  YouTubeNode,
  FigmaNode,
  CollapsibleContainerNode,
  CollapsibleTitleNode,
  CollapsibleContentNode,
  LayoutContainerNode,
  LayoutItemNode,
  PageBreakNode,
  DateTimeNode,
  LeafReferenceNode,
];

export * from './TaskListNode';
export * from './ImageNode';
export * from './EquationNode';
export * from './WhiteboardNode';
export * from './StickyNode';
export * from './PollNode';
export * from './MentionNode';
export * from './EmojiNode';
export * from './KeywordNode';
export * from './AutocompleteNode';
export * from './SpecialTextNode';
export * from './TweetNode';
export * from './YouTubeNode';
export * from './FigmaNode';
export * from './CollapsibleContainerNode';
export * from './CollapsibleTitleNode';
export * from './CollapsibleContentNode';
export * from './LayoutContainerNode';
export * from './LayoutItemNode';
export * from './PageBreakNode';
export * from './DateTimeNode';
export * from './LeafReferenceNode';
export * from './leafReferenceText';
export { VOTER_NAME } from './pollVoter';

// The HTML settings belong with the nodes: every editor that registers them
// passes both to the framework.
export { EDITOR_HTML_CONFIG } from '../document/html';
export * from './embedAddresses';

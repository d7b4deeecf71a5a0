// Keys and clicks of collapsible sections and column layouts: a click on a
// section's title marker folds or unfolds it; Enter in a title unfolds the
// section and goes to the end of its content; arrow keys at the very start
// of a first or the very end of a last such block make room with an empty
// paragraph; Backspace at the start of a section unwraps it, and at the
// start of an empty layout removes the layout.
import { useEffect } from 'react';
import {
  $createParagraphNode,
  $getNearestNodeFromDOMNode,
  $getSelection,
  $isElementNode,
  $isRangeSelection,
  COMMAND_PRIORITY_LOW,
  INSERT_PARAGRAPH_COMMAND,
  KEY_ARROW_DOWN_COMMAND,
  KEY_ARROW_LEFT_COMMAND,
  KEY_ARROW_RIGHT_COMMAND,
  KEY_ARROW_UP_COMMAND,
  KEY_BACKSPACE_COMMAND,
  KEY_ENTER_COMMAND,
  type ElementNode,
  type LexicalNode,
} from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $findMatchingParent, mergeRegister } from '@lexical/utils';
import { $isCollapsibleContainerNode } from '../../nodes/CollapsibleContainerNode';
import { $isCollapsibleTitleNode } from '../../nodes/CollapsibleTitleNode';
import { $isCollapsibleContentNode } from '../../nodes/CollapsibleContentNode';
import { $isLayoutContainerNode } from '../../nodes/LayoutContainerNode';

const $isSection = (n: LexicalNode | null): n is ElementNode => $isCollapsibleContainerNode(n) || $isLayoutContainerNode(n);

function $caret() {
  const selection = $getSelection();
  return $isRangeSelection(selection) && selection.isCollapsed() ? selection : null;
}

function $atEdge(within: ElementNode, node: LexicalNode, offset: number, edge: 'start' | 'end'): boolean {
  const size = $isElementNode(node) ? node.getChildrenSize() : node.getTextContentSize();
  if (offset !== (edge === 'start' ? 0 : size)) return false;
  let current: LexicalNode | null = node;
  while (current && !current.is(within)) {
    if ((edge === 'start' ? current.getPreviousSibling() : current.getNextSibling()) !== null) return false;
    current = current.getParent();
  }
  return current !== null;
}

/** The section around the caret, when the caret is at its very start. */
function $sectionAtStart(): ElementNode | null {
  const caret = $caret();
  if (!caret) return null;
  const section = $findMatchingParent(caret.anchor.getNode(), $isSection) as ElementNode | null;
  return section && $atEdge(section, caret.anchor.getNode(), caret.anchor.offset, 'start') ? section : null;
}

/** The section around the caret, when the caret is at the end of its last (or a section's title) text. */
function $sectionAtEnd(): ElementNode | null {
  const caret = $caret();
  if (!caret) return null;
  const section = $findMatchingParent(caret.anchor.getNode(), $isSection) as ElementNode | null;
  if (!section) return null;
  const { offset } = caret.anchor;
  const node = caret.anchor.getNode();
  if ($atEdge(section, node, offset, 'end')) return section;
  const title = section.getFirstChild();
  return $isCollapsibleTitleNode(title) && $atEdge(title, node, offset, 'end') ? section : null;
}

export function SectionKeysPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(() => {
    const before = () => {
      const section = $sectionAtStart();
      if (!section || section.getPreviousSibling() !== null) return false;
      section.insertBefore($createParagraphNode());
      return false;
    };
    const after = () => {
      const section = $sectionAtEnd();
      if (!section || section.getNextSibling() !== null) return false;
      section.insertAfter($createParagraphNode());
      return false;
    };
    const enterInTitle = (event: KeyboardEvent | null) => {
      const caret = $caret();
      if (!caret) return false;
      const title = $findMatchingParent(caret.anchor.getNode(), $isCollapsibleTitleNode);
      const container = title?.getParent();
      if (!title || !$isCollapsibleContainerNode(container)) return false;
      event?.preventDefault();
      if (!container.getOpen()) container.setOpen(true);
      const content = container.getChildren().find($isCollapsibleContentNode);
      content?.selectEnd();
      return true;
    };
    const backspace = (event: KeyboardEvent) => {
      const section = $sectionAtStart();
      if (!section) return false;
      if ($isCollapsibleContainerNode(section)) {
        event.preventDefault();
        const blocks = section.getChildren<ElementNode>().flatMap((part) => part.getChildren());
        for (const block of blocks) section.insertBefore(block);
        const first = blocks[0];
        section.remove();
        if ($isElementNode(first)) first.selectStart();
        return true;
      }
      const columns = section.getChildren<ElementNode>();
      const empty = columns.every((c) => c.getChildrenSize() === 1 && c.getTextContent() === '' && $isElementNode(c.getFirstChild()) && c.getFirstChild<ElementNode>()!.getChildrenSize() === 0);
      if (!empty) return false;
      event.preventDefault();
      const paragraph = $createParagraphNode();
      section.replace(paragraph);
      paragraph.select();
      return true;
    };
    const root = editor.getRootElement();
    const click = (event: MouseEvent) => {
      const summary = event.target instanceof Element ? event.target.closest('summary') : null;
      if (!summary || event.target !== summary) return;
      event.preventDefault();
      editor.update(() => {
        const title = $getNearestNodeFromDOMNode(summary);
        const container = title?.getParent();
        if ($isCollapsibleContainerNode(container)) container.toggleOpen();
      });
    };
    root?.addEventListener('click', click);
    return mergeRegister(
      () => root?.removeEventListener('click', click),
      editor.registerCommand(KEY_ARROW_UP_COMMAND, before, COMMAND_PRIORITY_LOW),
      editor.registerCommand(KEY_ARROW_LEFT_COMMAND, before, COMMAND_PRIORITY_LOW),
      editor.registerCommand(KEY_ARROW_DOWN_COMMAND, after, COMMAND_PRIORITY_LOW),
      editor.registerCommand(KEY_ARROW_RIGHT_COMMAND, after, COMMAND_PRIORITY_LOW),
      editor.registerCommand(KEY_ENTER_COMMAND, enterInTitle, COMMAND_PRIORITY_LOW),
      editor.registerCommand(INSERT_PARAGRAPH_COMMAND, () => enterInTitle(null), COMMAND_PRIORITY_LOW),
      editor.registerCommand(KEY_BACKSPACE_COMMAND, backspace, COMMAND_PRIORITY_LOW),
    );
  }, [editor]);
  return null;
}

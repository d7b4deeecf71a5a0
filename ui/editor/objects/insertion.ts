// Where a new object goes: a block object splits the block at the caret and
// the caret follows it; an inline object goes in at the caret, or into a new
// paragraph of its own when the caret is not inside text.
import {
  $createParagraphNode,
  $getRoot,
  $getSelection,
  $insertNodes,
  $isNodeSelection,
  $isRangeSelection,
  $isRootOrShadowRoot,
  type LexicalNode,
} from 'lexical';
import { $findMatchingParent, $insertNodeToNearestRoot } from '@lexical/utils';
import { $isTableCellNode } from '@lexical/table';

export function $insertBlockObject<T extends LexicalNode>(node: T): T {
  const selection = $getSelection();
  if ($isRangeSelection(selection)) return $insertNodeToNearestRoot(node);
  if ($isNodeSelection(selection)) {
    const last = selection.getNodes().at(-1);
    const block = last ? $topOfNearestRoot(last) : null;
    if (block) {
      block.insertAfter(node);
      $selectAfter(node);
      return node;
    }
  }
  $getRoot().append(node);
  $selectAfter(node);
  return node;
}

export function $insertInlineObject<T extends LexicalNode>(node: T): T {
  const selection = $getSelection();
  if ($isRangeSelection(selection) && !$isRootOrShadowRoot(selection.anchor.getNode())) {
    $insertNodes([node]);
    return node;
  }
  const paragraph = $createParagraphNode().append(node);
  const last = $isNodeSelection(selection) ? selection.getNodes().at(-1) : undefined;
  const after = last ? $topOfNearestRoot(last) : null;
  if (after) after.insertAfter(paragraph);
  else $getRoot().append(paragraph);
  paragraph.selectEnd();
  return node;
}

/** True when the caret sits inside a table cell (tables do not nest). */
export function $selectionInTableCell(): boolean {
  const selection = $getSelection();
  if (!$isRangeSelection(selection) && !$isNodeSelection(selection)) return false;
  const node = selection.getNodes()[0];
  return !!node && !!$findMatchingParent(node, $isTableCellNode);
}

function $topOfNearestRoot(node: LexicalNode): LexicalNode | null {
  let current: LexicalNode | null = node;
  while (current) {
    const parent: LexicalNode | null = current.getParent();
    if (parent === null || $isRootOrShadowRoot(parent)) return current;
    current = parent;
  }
  return null;
}

function $selectAfter(node: LexicalNode): void {
  let next = node.getNextSibling();
  if (!next) {
    next = $createParagraphNode();
    node.insertAfter(next);
  }
  if ('selectStart' in next && typeof next.selectStart === 'function') next.selectStart();
}

import {
  $createParagraphNode,
  $getRoot,
  $isElementNode,
  type ElementNode,
  type LexicalEditor,
  type LexicalNode,
} from 'lexical';
import { $dfs, mergeRegister } from '@lexical/utils';
import { $isTableCellNode, $isTableRowNode, TableNode } from '@lexical/table';
import { $isOverflowNode, OverflowNode } from '@lexical/overflow';
import {
  $isCollapsibleContainerNode,
  CollapsibleContainerNode,
} from '../nodes/CollapsibleContainerNode';
import { $isCollapsibleTitleNode, CollapsibleTitleNode } from '../nodes/CollapsibleTitleNode';
import { $isCollapsibleContentNode, CollapsibleContentNode } from '../nodes/CollapsibleContentNode';
import { $isLayoutContainerNode, LayoutContainerNode } from '../nodes/LayoutContainerNode';
import { $isLayoutItemNode, LayoutItemNode } from '../nodes/LayoutItemNode';
import { columnCount, fillColumnWidths } from './columns';

// The shapes the editor keeps its document in. Each rule repairs one node and
// says whether it changed anything; the same rules run as node transforms
// after every edit and as one pass over a freshly loaded document.

function $unwrap(node: ElementNode): void {
  for (const child of node.getChildren()) node.insertBefore(child);
  node.remove();
}

function $collapsibleContentRule(node: CollapsibleContentNode): boolean {
  if ($isCollapsibleContainerNode(node.getParent())) return false;
  $unwrap(node);
  return true;
}

function $collapsibleTitleRule(node: CollapsibleTitleNode): boolean {
  if ($isCollapsibleContainerNode(node.getParent())) return false;
  if (node.isEmpty()) {
    node.remove();
  } else {
    const paragraph = $createParagraphNode();
    paragraph.append(...node.getChildren());
    node.replace(paragraph);
  }
  return true;
}

function $collapsibleContainerRule(node: CollapsibleContainerNode): boolean {
  const children = node.getChildren();
  if (children.length === 2 && $isCollapsibleTitleNode(children[0]) && $isCollapsibleContentNode(children[1])) {
    return false;
  }
  $unwrap(node);
  return true;
}

function $layoutItemRule(node: LayoutItemNode): boolean {
  if (!$isLayoutContainerNode(node.getParent())) {
    $unwrap(node);
    return true;
  }
  if (node.isEmpty()) {
    node.append($createParagraphNode());
    return true;
  }
  return false;
}

function $layoutContainerRule(node: LayoutContainerNode): boolean {
  if (node.getChildren().every($isLayoutItemNode)) return false;
  $unwrap(node);
  return true;
}

function $tableColumnsRule(node: TableNode): boolean {
  const spans = node
    .getChildren()
    .filter($isTableRowNode)
    .map((row) => row.getChildren().filter($isTableCellNode).map((cell) => cell.getColSpan()));
  const columns = columnCount(spans);
  const widths = node.getColWidths();
  if (widths && widths.length === columns) return false;
  node.setColWidths(fillColumnWidths(widths, columns));
  return true;
}

function $overflowRule(node: OverflowNode): boolean {
  if (!node.isEmpty()) return false;
  node.remove();
  return true;
}

function $applyRule(node: LexicalNode): boolean {
  if (!node.isAttached()) return false;
  if ($isCollapsibleContentNode(node)) return $collapsibleContentRule(node);
  if ($isCollapsibleTitleNode(node)) return $collapsibleTitleRule(node);
  if ($isCollapsibleContainerNode(node)) return $collapsibleContainerRule(node);
  if ($isLayoutItemNode(node)) return $layoutItemRule(node);
  if ($isLayoutContainerNode(node)) return $layoutContainerRule(node);
  if (node instanceof TableNode) return $tableColumnsRule(node);
  if ($isOverflowNode(node)) return $overflowRule(node);
  return false;
}

/** One pass over the whole document, repeated while a repair uncovers another. */
export function $applyStructuralRules(): void {
  for (let round = 0; round < 8; round++) {
    let changed = false;
    for (const { node } of $dfs($getRoot())) {
      if ($isElementNode(node) && $applyRule(node)) changed = true;
    }
    if (!changed) return;
  }
}

export function registerStructuralRules(editor: LexicalEditor): () => void {
  const rule = (node: LexicalNode) => {
    $applyRule(node);
  };
  return mergeRegister(
    editor.registerNodeTransform(CollapsibleContentNode, rule),
    editor.registerNodeTransform(CollapsibleTitleNode, rule),
    editor.registerNodeTransform(CollapsibleContainerNode, rule),
    editor.registerNodeTransform(LayoutItemNode, rule),
    editor.registerNodeTransform(LayoutContainerNode, rule),
    editor.registerNodeTransform(TableNode, rule),
    editor.registerNodeTransform(OverflowNode, rule),
  );
}

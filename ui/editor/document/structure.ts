import {
  $createParagraphNode,
  $getRoot,
  $isDecoratorNode,
  $isElementNode,
  type ElementNode,
  type LexicalEditor,
  type LexicalNode,
} from 'lexical';
import { $dfs, mergeRegister } from '@lexical/utils';
import { $isTableCellNode, $isTableRowNode, TableNode } from '@lexical/table';
import { $isOverflowNode, OverflowNode } from '@lexical/overflow';
import { $isCollapsibleContainerNode, CollapsibleContainerNode } from '../nodes/CollapsibleContainerNode';
import { $isCollapsibleTitleNode, CollapsibleTitleNode } from '../nodes/CollapsibleTitleNode';
import { $isCollapsibleContentNode, CollapsibleContentNode } from '../nodes/CollapsibleContentNode';
import { $isLayoutContainerNode, LayoutContainerNode } from '../nodes/LayoutContainerNode';
import { $isLayoutItemNode, LayoutItemNode } from '../nodes/LayoutItemNode';
import { columnCount, fillColumnWidths } from './columns';

// The shapes the editor keeps its document in. Each rule says whether a node
// needs repair and repairs it; the rules run as node transforms after every
// edit and as one pass over a freshly loaded document.

type Rule<T extends ElementNode> = {
  klass: new (...args: never[]) => T;
  is: (node: LexicalNode) => node is T;
  needs: (node: T) => boolean;
  fix: (node: T) => void;
};

function $unwrap(node: ElementNode): void {
  for (const child of node.getChildren()) node.insertBefore(child);
  node.remove();
}

function $tableColumns(node: TableNode): number {
  return columnCount(
    node
      .getChildren()
      .filter($isTableRowNode)
      .map((row) => row.getChildren().filter($isTableCellNode).map((cell) => cell.getColSpan())),
  );
}

const outside = (node: ElementNode, isParent: (n: LexicalNode | null) => boolean) => !isParent(node.getParent());

const rule = <T extends ElementNode>(r: Rule<T>) => r as unknown as Rule<ElementNode>;

const RULES: Rule<ElementNode>[] = [
  rule<CollapsibleContentNode>({
    klass: CollapsibleContentNode,
    is: $isCollapsibleContentNode,
    needs: (node) => outside(node, $isCollapsibleContainerNode),
    fix: $unwrap,
  }),
  rule<CollapsibleTitleNode>({
    klass: CollapsibleTitleNode,
    is: $isCollapsibleTitleNode,
    // An empty title goes wherever it is; a section without one then dissolves.
    needs: (node) => node.isEmpty() || outside(node, $isCollapsibleContainerNode),
    fix: (node) => {
      if (node.isEmpty()) {
        node.remove();
        return;
      }
      const children = node.getChildren();
      // A title made by the editor holds a paragraph; a paragraph inside a
      // paragraph would be no block the editor can work with.
      if (children.some((c) => ($isElementNode(c) || $isDecoratorNode(c)) && !c.isInline())) {
        $unwrap(node);
        return;
      }
      const paragraph = $createParagraphNode();
      paragraph.append(...children);
      node.replace(paragraph);
    },
  }),
  rule<CollapsibleContainerNode>({
    klass: CollapsibleContainerNode,
    is: $isCollapsibleContainerNode,
    needs: (node) => {
      const children = node.getChildren();
      return !(
        children.length === 2 &&
        $isCollapsibleTitleNode(children[0]) &&
        $isCollapsibleContentNode(children[1])
      );
    },
    fix: $unwrap,
  }),
  rule<LayoutItemNode>({
    klass: LayoutItemNode,
    is: $isLayoutItemNode,
    needs: (node) => outside(node, $isLayoutContainerNode) || node.isEmpty(),
    fix: (node) => {
      if (!$isLayoutContainerNode(node.getParent())) $unwrap(node);
      else node.append($createParagraphNode());
    },
  }),
  rule<LayoutContainerNode>({
    klass: LayoutContainerNode,
    is: $isLayoutContainerNode,
    needs: (node) => !node.getChildren().every($isLayoutItemNode),
    fix: $unwrap,
  }),
  rule<TableNode>({
    klass: TableNode,
    is: (node): node is TableNode => node instanceof TableNode,
    needs: (node) => node.getColWidths()?.length !== $tableColumns(node),
    fix: (node) => {
      node.setColWidths(fillColumnWidths(node.getColWidths(), $tableColumns(node)));
    },
  }),
  rule<OverflowNode>({
    klass: OverflowNode,
    is: $isOverflowNode,
    needs: (node) => node.isEmpty(),
    fix: (node) => node.remove(),
  }),
];

function ruleFor(node: LexicalNode): Rule<ElementNode> | undefined {
  return RULES.find((rule) => rule.is(node));
}

function $repair(node: LexicalNode): boolean {
  if (!node.isAttached()) return false;
  const rule = ruleFor(node);
  if (!rule || !rule.needs(node as ElementNode)) return false;
  rule.fix(node as ElementNode);
  return true;
}

export function $needsStructuralRepair(): boolean {
  return $dfs($getRoot()).some(({ node }) => {
    const rule = $isElementNode(node) ? ruleFor(node) : undefined;
    return !!rule && rule.needs(node as ElementNode);
  });
}

/** One pass over the whole document, repeated while a repair uncovers another. */
export function $applyStructuralRules(): void {
  for (let round = 0; round < 8; round++) {
    let changed = false;
    for (const { node } of $dfs($getRoot())) {
      if ($isElementNode(node) && $repair(node)) changed = true;
    }
    if (!changed) return;
  }
}

export function registerStructuralRules(editor: LexicalEditor): () => void {
  return mergeRegister(
    ...RULES.map((rule) =>
      editor.registerNodeTransform(rule.klass as never, (node: LexicalNode) => {
        $repair(node);
      }),
    ),
  );
}

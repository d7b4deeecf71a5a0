import { $createParagraphNode, type ParagraphNode } from 'lexical';
import {
  $createTableCellNode,
  $createTableNode,
  $createTableRowNode,
  TableCellHeaderStates,
  type TableNode,
} from '@lexical/table';
import {
  $createCollapsibleContainerNode,
  type CollapsibleContainerNode,
} from '../nodes/CollapsibleContainerNode';
import { $createCollapsibleTitleNode } from '../nodes/CollapsibleTitleNode';
import { $createCollapsibleContentNode } from '../nodes/CollapsibleContentNode';
import { $createLayoutContainerNode, type LayoutContainerNode } from '../nodes/LayoutContainerNode';
import { $createLayoutItemNode } from '../nodes/LayoutItemNode';
import { fillColumnWidths } from './columns';

// New composite blocks in the shape the structural rules keep them in. Each
// returns the paragraph where the caret belongs.

export function $createCollapsibleSection(): { node: CollapsibleContainerNode; caret: ParagraphNode } {
  const caret = $createParagraphNode();
  const node = $createCollapsibleContainerNode(true).append(
    $createCollapsibleTitleNode().append(caret),
    $createCollapsibleContentNode().append($createParagraphNode()),
  );
  return { node, caret };
}

export function $createLayout(templateColumns: string): { node: LayoutContainerNode; caret: ParagraphNode } {
  const columns = Math.max(1, templateColumns.trim().split(/\s+/).length);
  const node = $createLayoutContainerNode(templateColumns);
  const paragraphs: ParagraphNode[] = [];
  for (let i = 0; i < columns; i++) {
    const paragraph = $createParagraphNode();
    paragraphs.push(paragraph);
    node.append($createLayoutItemNode().append(paragraph));
  }
  return { node, caret: paragraphs[0] };
}

/** A table whose first row and first column are headers (the corner cell both). */
export function $createTableWithHeaders(rows: number, columns: number): { node: TableNode; caret: ParagraphNode } {
  const node = $createTableNode();
  node.setColWidths(fillColumnWidths([], columns));
  let caret: ParagraphNode | null = null;
  for (let r = 0; r < rows; r++) {
    const row = $createTableRowNode();
    for (let c = 0; c < columns; c++) {
      const header =
        (r === 0 ? TableCellHeaderStates.ROW : TableCellHeaderStates.NO_STATUS) |
        (c === 0 ? TableCellHeaderStates.COLUMN : TableCellHeaderStates.NO_STATUS);
      const paragraph = $createParagraphNode();
      caret ??= paragraph;
      row.append($createTableCellNode(header).append(paragraph));
    }
    node.append(row);
  }
  return { node, caret: caret ?? $createParagraphNode() };
}

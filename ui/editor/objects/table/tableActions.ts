// What the table menu's entries do, on the cell at the caret (or the first
// cell of a cell selection) and the cells selected with it.
import { $getSelection, $isRangeSelection, type LexicalNode } from 'lexical';
import {
  $computeTableMapSkipCellCheck,
  $deleteTableColumnAtSelection,
  $deleteTableRowAtSelection,
  $findTableNode,
  $insertTableColumnAtSelection,
  $insertTableRowAtSelection,
  $isTableCellNode,
  $isTableSelection,
  $mergeCells,
  $unmergeCell,
  TableCellHeaderStates,
  type TableCellNode,
  type TableNode,
} from '@lexical/table';
import type { TableMenuAction, TableMenuState } from './tableMenu';

export interface TableTarget {
  cell: TableCellNode;
  table: TableNode;
  cells: TableCellNode[];
  rows: number;
  columns: number;
}

/** The cell the menu works on, with the selected cells and the span of the selection. */
export function $tableTarget(): TableTarget | null {
  const selection = $getSelection();
  if ($isTableSelection(selection)) {
    const cells = selection.getNodes().filter($isTableCellNode);
    const table = $findTableNode(selection.anchor.getNode());
    if (cells.length === 0 || !table) return null;
    const shape = selection.getShape();
    return {
      cell: cells[0],
      table,
      cells,
      rows: shape.toY - shape.fromY + 1,
      columns: shape.toX - shape.fromX + 1,
    };
  }
  if ($isRangeSelection(selection)) {
    const cell = $cellOf(selection.anchor.getNode());
    const table = cell && $findTableNode(cell);
    if (!cell || !table) return null;
    return { cell, table, cells: [cell], rows: 1, columns: 1 };
  }
  return null;
}

function $cellOf(node: LexicalNode): TableCellNode | null {
  let current: LexicalNode | null = node;
  while (current && !$isTableCellNode(current)) current = current.getParent();
  return current;
}

/** Row and column of a cell in the table's grid. */
function $position(table: TableNode, cell: TableCellNode): { row: number; column: number } {
  const [map] = $computeTableMapSkipCellCheck(table, null, null);
  for (let row = 0; row < map.length; row++) {
    for (let column = 0; column < map[row].length; column++) {
      if (map[row][column]?.cell.is(cell)) return { row, column };
    }
  }
  return { row: 0, column: 0 };
}

function $cellsOfLine(table: TableNode, line: 'row' | 'column', index: number): TableCellNode[] {
  const [map] = $computeTableMapSkipCellCheck(table, null, null);
  const found = new Map<string, TableCellNode>();
  if (line === 'row') map[index]?.forEach((v) => v && found.set(v.cell.getKey(), v.cell));
  else map.forEach((r) => r[index] && found.set(r[index].cell.getKey(), r[index].cell));
  return [...found.values()];
}

export function $tableMenuState(target: TableTarget): TableMenuState {
  const header = target.cell.getHeaderStyles();
  return {
    selectedCells: target.cells.length,
    caretCellMerged: target.cell.getColSpan() > 1 || target.cell.getRowSpan() > 1,
    rows: target.rows,
    columns: target.columns,
    rowIsHeader: (header & TableCellHeaderStates.ROW) !== 0,
    columnIsHeader: (header & TableCellHeaderStates.COLUMN) !== 0,
  };
}

export function $runTableAction(action: Exclude<TableMenuAction, 'background'>, target: TableTarget): void {
  const { table, cell, cells } = target;
  switch (action) {
    case 'merge':
      $mergeCells(cells);
      break;
    case 'unmerge':
      cell.selectStart();
      $unmergeCell();
      break;
    case 'striping':
      table.setRowStriping(!table.getRowStriping());
      break;
    case 'align-top':
    case 'align-middle':
    case 'align-bottom': {
      const align = action === 'align-top' ? undefined : action.slice('align-'.length);
      cells.forEach((c) => c.setVerticalAlign(align));
      break;
    }
    case 'freeze-row':
      table.setFrozenRows(table.getFrozenRows() > 0 ? 0 : 1);
      break;
    case 'freeze-column':
      table.setFrozenColumns(table.getFrozenColumns() > 0 ? 0 : 1);
      break;
    case 'insert-above':
    case 'insert-below':
      for (let i = 0; i < target.rows; i++) $insertTableRowAtSelection(action === 'insert-below');
      break;
    case 'insert-left':
    case 'insert-right':
      for (let i = 0; i < target.columns; i++) $insertTableColumnAtSelection(action === 'insert-right');
      break;
    case 'delete-column':
      $deleteTableColumnAtSelection();
      break;
    case 'delete-row':
      $deleteTableRowAtSelection();
      break;
    case 'delete-table':
      table.remove();
      break;
    case 'row-header':
    case 'column-header': {
      const line = action === 'row-header' ? 'row' : 'column';
      const bit = line === 'row' ? TableCellHeaderStates.ROW : TableCellHeaderStates.COLUMN;
      const position = $position(table, cell);
      const on = (cell.getHeaderStyles() & bit) === 0;
      for (const c of $cellsOfLine(table, line, line === 'row' ? position.row : position.column)) {
        c.setHeaderStyles(on ? bit : TableCellHeaderStates.NO_STATUS, bit);
      }
      break;
    }
  }
}

/** Colours taken from the picker are hex or rgb() texts; anything else clears. */
export function $setCellBackground(target: TableTarget, color: string | null): void {
  const safe = color && /^(#[0-9a-f]{3,8}|rgba?\([\d\s.,%]+\))$/i.test(color) ? color : null;
  target.cells.forEach((c) => c.setBackgroundColor(safe));
}


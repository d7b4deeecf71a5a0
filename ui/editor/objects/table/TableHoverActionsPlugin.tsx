// In wide windows, hovering a cell of the last row shows a full-width button
// under the table that adds a row; hovering a cell of the last column shows
// one at the right that adds a column.
import { useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { $getNearestNodeFromDOMNode } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import {
  $computeTableMapSkipCellCheck,
  $findTableNode,
  $insertTableColumnAtNode,
  $insertTableRowAtNode,
  $isTableCellNode,
} from '@lexical/table';
import { EDITOR_POPUP_ATTRIBUTE } from '../../editor/menuContext';
import { isWideWindow } from '../../floating/useWideWindow';


type Hover = { cell: HTMLElement; lastRow: boolean; lastColumn: boolean };

export function TableHoverActionsPlugin() {
  const [editor] = useLexicalComposerContext();
  const [hover, setHover] = useState<Hover | null>(null);

  useEffect(() => {
    const root = editor.getRootElement();
    if (!root) return;
    const move = (e: PointerEvent) => {
      if (!isWideWindow() || e.buttons) return setHover(null);
      const cell = (e.target as Element).closest?.('td, th') as HTMLElement | null;
      if (!cell || !root.contains(cell)) return;
      // Finding a node from its element needs the editor, not only its state.
      const where = editor.read(() => {
        const node = $getNearestNodeFromDOMNode(cell);
        const table = $isTableCellNode(node) ? $findTableNode(node) : null;
        if (!$isTableCellNode(node) || !table) return null;
        const [map] = $computeTableMapSkipCellCheck(table, null, null);
        const lastRow = map.at(-1)?.some((v) => v?.cell.is(node)) ?? false;
        const lastColumn = map.some((r) => r.at(-1)?.cell.is(node));
        return { lastRow, lastColumn };
      });
      setHover(where && (where.lastRow || where.lastColumn) ? { cell, ...where } : null);
    };
    const leave = (e: PointerEvent) => {
      if (!(e.relatedTarget instanceof Element && e.relatedTarget.closest('.ve-table-add'))) setHover(null);
    };
    root.addEventListener('pointermove', move);
    root.addEventListener('pointerleave', leave);
    return () => {
      root.removeEventListener('pointermove', move);
      root.removeEventListener('pointerleave', leave);
    };
  }, [editor]);

  if (!hover || !hover.cell.isConnected) return null;
  const table = hover.cell.closest('table')?.getBoundingClientRect();
  if (!table) return null;
  const add = (what: 'row' | 'column') =>
    editor.update(() => {
      const node = $getNearestNodeFromDOMNode(hover.cell);
      if (!$isTableCellNode(node)) return;
      const tableNode = $findTableNode(node);
      if (!tableNode) return;
      const [map] = $computeTableMapSkipCellCheck(tableNode, null, null);
      if (what === 'row') {
        const last = map.at(-1)?.[0]?.cell;
        if (last) $insertTableRowAtNode(last, true);
      } else {
        const last = map[0]?.at(-1)?.cell;
        if (last) $insertTableColumnAtNode(last, true, false);
      }
    });
  return createPortal(
    <>
      {hover.lastRow && (
        <button
          type="button"
          aria-label="Add row"
          {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
          className="ve-table-add"
          style={{ position: 'fixed', left: table.left, top: table.bottom + 2, width: table.width, height: 16 }}
          onMouseDown={(e) => e.preventDefault()}
          onClick={() => add('row')}
        >
          +
        </button>
      )}
      {hover.lastColumn && (
        <button
          type="button"
          aria-label="Add column"
          {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
          className="ve-table-add"
          style={{ position: 'fixed', left: table.right + 2, top: table.top, width: 16, height: table.height }}
          onMouseDown={(e) => e.preventDefault()}
          onClick={() => add('column')}
        >
          +
        </button>
      )}
    </>,
    document.body,
  );
}

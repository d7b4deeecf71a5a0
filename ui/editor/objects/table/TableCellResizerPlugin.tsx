// Dragging the right edge of a cell resizes its column (at least 92 px),
// dragging the bottom edge resizes its row (at least 33 px). A blue line
// shows the new edge while dragging; the size is stored on release.
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { $getNearestNodeFromDOMNode } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $computeTableMapSkipCellCheck, $findTableNode, $isTableCellNode, $isTableRowNode } from '@lexical/table';
import { fillColumnWidths } from '../../document/columns';

export const MIN_COLUMN_WIDTH = 92;
export const MIN_ROW_HEIGHT = 33;
const GRAB = 5;

type Edge = { cell: HTMLElement; side: 'right' | 'bottom' };
type Drag = Edge & { start: number; size: number; delta: number };

export function TableCellResizerPlugin() {
  const [editor] = useLexicalComposerContext();
  const [edge, setEdge] = useState<Edge | null>(null);
  const [drag, setDrag] = useState<Drag | null>(null);
  const dragRef = useRef<Drag | null>(null);
  dragRef.current = drag;

  useEffect(() => {
    const root = editor.getRootElement();
    if (!root) return;
    const move = (e: PointerEvent) => {
      if (dragRef.current || e.buttons) return;
      const cell = (e.target as Element).closest?.('td, th') as HTMLElement | null;
      if (!cell || !root.contains(cell)) return setEdge((old) => (old && !isHandle(e.target) ? null : old));
      const box = cell.getBoundingClientRect();
      if (box.right - e.clientX <= GRAB) setEdge({ cell, side: 'right' });
      else if (box.bottom - e.clientY <= GRAB) setEdge({ cell, side: 'bottom' });
      else setEdge(null);
    };
    root.addEventListener('pointermove', move);
    return () => root.removeEventListener('pointermove', move);
  }, [editor]);

  useEffect(() => {
    if (!drag) return;
    const move = (e: PointerEvent) => {
      const d = dragRef.current;
      if (!d) return;
      const now = d.side === 'right' ? e.clientX : e.clientY;
      const min = d.side === 'right' ? MIN_COLUMN_WIDTH : MIN_ROW_HEIGHT;
      setDrag({ ...d, delta: Math.max(min - d.size, now - d.start) });
    };
    const up = () => {
      const d = dragRef.current;
      setDrag(null);
      setEdge(null);
      if (d && d.delta !== 0) store(d);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
    return () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
    };
  }, [drag !== null]); // eslint-disable-line react-hooks/exhaustive-deps

  const store = (d: Drag) =>
    editor.update(() => {
      const cell = $getNearestNodeFromDOMNode(d.cell);
      if (!$isTableCellNode(cell)) return;
      const table = $findTableNode(cell);
      if (!table) return;
      if (d.side === 'bottom') {
        const row = cell.getParent();
        if ($isTableRowNode(row)) row.setHeight(Math.max(MIN_ROW_HEIGHT, Math.round(d.size + d.delta)));
        return;
      }
      const [map] = $computeTableMapSkipCellCheck(table, null, null);
      let column = -1;
      map.forEach((r) => r.forEach((v, i) => v?.cell.is(cell) && (column = Math.max(column, i))));
      if (column < 0) return;
      const widths = [...fillColumnWidths(table.getColWidths() ?? [], map[0]?.length ?? 0)];
      widths[column] = Math.max(MIN_COLUMN_WIDTH, Math.round(widths[column] + d.delta));
      table.setColWidths(widths);
    });

  const shown = drag ?? edge;
  if (!shown) return null;
  const box = shown.cell.getBoundingClientRect();
  const table = shown.cell.closest('table')?.getBoundingClientRect() ?? box;
  const delta = drag?.delta ?? 0;
  const style: React.CSSProperties =
    shown.side === 'right'
      ? { left: box.right - 3 + delta, top: table.top, width: 6, height: table.height, cursor: 'col-resize' }
      : { left: table.left, top: box.bottom - 3 + delta, width: table.width, height: 6, cursor: 'row-resize' };
  return createPortal(
    <div
      className={`ve-table-resizer ${drag ? 've-table-resizer-active' : ''}`}
      data-table-resizer=""
      style={{ position: 'fixed', ...style }}
      onPointerDown={(e) => {
        e.preventDefault();
        const size = shown.side === 'right' ? box.width : box.height;
        setDrag({ ...shown, start: shown.side === 'right' ? e.clientX : e.clientY, size, delta: 0 });
      }}
    />,
    document.body,
  );
}

function isHandle(target: EventTarget | null): boolean {
  return target instanceof Element && target.hasAttribute('data-table-resizer');
}

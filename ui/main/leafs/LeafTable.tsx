// The leaf table of the branch view and of All Leafs: a header that stays in
// place while the rows scroll, sort arrows, type-tinted rows, selection bar.
import { memo, useMemo, type CSSProperties } from 'react';
import type { LeafType } from '@store/records';
import type { SortableRow } from '../filter/sortLeafs';
import type { SortField, SortOption } from '../filter/filterTypes';
import type { LeafColumn } from './leafColumns';
import { SortHeader } from './SortHeader';
import { evenRowWindow } from '@common/windowing/rowWindow';
import { useScrollViewport } from '@common/windowing/useScrollViewport';
import { useMarginAfterFirstFrame } from '@common/windowing/useMarginAfterFirstFrame';

export const ROW_HEIGHT = 48;
const HEADER_HEIGHT = 37;
/** Drawn beyond each edge of the viewport, so a quick scroll finds rows ready. */
const OVERSCAN = 8 * ROW_HEIGHT;

/** How many rows the table draws at first, with their margin, in a window `height` pixels high. */
export function firstScreenRows(height: number): number {
  return evenRowWindow(ROW_HEIGHT, Number.MAX_SAFE_INTEGER, 0, height, OVERSCAN).end;
}

const VISIBLE_SCROLL_BARS =
  '[&::-webkit-scrollbar]:h-2.5 [&::-webkit-scrollbar]:w-2.5 [&::-webkit-scrollbar-thumb]:rounded-full [&::-webkit-scrollbar-thumb]:bg-gray-300 [&::-webkit-scrollbar-track]:bg-gray-100 dark:[&::-webkit-scrollbar-thumb]:bg-gray-600 dark:[&::-webkit-scrollbar-track]:bg-gray-800';
// A column pinned to the right edge, with a soft edge over what scrolls under it.
const PINNED = 'sticky right-0 z-[1] shadow-[-6px_0_6px_-6px_rgba(0,0,0,0.25)]';
const SELECTED_TINT = 'linear-gradient(rgba(59, 130, 246, 0.12), rgba(59, 130, 246, 0.12))';

interface LeafTableProps<R extends SortableRow> {
  rows: readonly R[];
  /** Rows of the whole table when `rows` are only its first ones (the rest not read yet): their space is kept. */
  rowCount?: number;
  columns: readonly LeafColumn<SortableRow>[];
  leafTypes: readonly LeafType[];
  sort: SortOption;
  onSort: (field: SortField) => void;
  selectedId: string | null;
  /** The type tint of a row, from its type colour. */
  tint: (color: string) => string;
  typeColorOf: (typeId: string) => string;
  onRowClick: (row: R) => void;
  onRowDoubleClick: (row: R) => void;
}

interface RowProps<R extends SortableRow> {
  row: R;
  columns: readonly LeafColumn<SortableRow>[];
  leafTypes: readonly LeafType[];
  grid: string;
  background: string;
  selected: boolean;
  onClick: (row: R) => void;
  onDoubleClick: (row: R) => void;
}

function LeafRowImpl<R extends SortableRow>(props: RowProps<R>) {
  const { row, columns, leafTypes, grid, background, selected } = props;
  const style: CSSProperties = {
    gridTemplateColumns: grid,
    height: ROW_HEIGHT,
    backgroundImage: selected ? `${SELECTED_TINT}, ${background}` : background,
    boxShadow: selected ? 'inset 3px 0 0 #3b82f6' : undefined,
    // A row's content never changes the size of the others: keeps a re-sort's layout to the rows drawn.
    contain: 'layout paint style',
  };
  return (
    <div
      role="row"
      aria-selected={selected}
      data-leaf-id={row.id}
      className="grid cursor-pointer items-center border-b border-gray-100 text-sm text-gray-800 hover:bg-gray-50 dark:border-gray-800 dark:text-gray-100 dark:hover:bg-gray-800/60"
      style={style}
      onClick={() => props.onClick(row)}
      onDoubleClick={() => props.onDoubleClick(row)}
    >
      {columns.map((col) =>
        col.pinned ? (
          <div
            role="cell"
            key={col.header}
            className={`${PINNED} flex min-w-0 items-center self-stretch overflow-hidden bg-white px-2 dark:bg-gray-900`}
            style={selected ? { backgroundImage: SELECTED_TINT } : undefined}
          >
            {col.cell(row, leafTypes)}
          </div>
        ) : (
          <div role="cell" key={col.header} className="min-w-0 overflow-hidden px-2">
            {col.cell(row, leafTypes)}
          </div>
        ),
      )}
    </div>
  );
}

const LeafRow = memo(LeafRowImpl) as typeof LeafRowImpl;

export function LeafTable<R extends SortableRow>(props: LeafTableProps<R>) {
  const { rows, columns, sort, onSort, selectedId } = props;
  const grid = useMemo(() => columns.map((c) => c.width).join(' '), [columns]);
  const minWidth = useMemo(() => columns.reduce((sum, c) => sum + c.min, 0), [columns]);
  const { ref, onScroll, scrollTop, height } = useScrollViewport();
  const rowCount = props.rowCount ?? rows.length;
  const margin = useMarginAfterFirstFrame(height, OVERSCAN);
  const shown = evenRowWindow(ROW_HEIGHT, rowCount, scrollTop - HEADER_HEIGHT, height, margin);

  const visible = rows.slice(shown.start, shown.end);
  return (
    // Scroll bars drawn by the page: an overlay bar that shows only while
    // scrolling would hide that the table goes on sideways.
    <div ref={ref} onScroll={onScroll} className={`h-full overflow-auto ${VISIBLE_SCROLL_BARS}`}>
      <div role="table" aria-rowcount={rowCount} style={{ minWidth }}>
        <div
          role="row"
          className="sticky top-0 z-10 grid border-b border-gray-200 bg-gray-50 text-xs font-semibold text-gray-500 dark:border-gray-700 dark:bg-gray-900 dark:text-gray-400"
          style={{ gridTemplateColumns: grid, height: HEADER_HEIGHT }}
        >
          {columns.map((col) => (
            <SortHeader
              key={col.header}
              label={col.header}
              field={col.sortField}
              sort={sort}
              onSort={onSort}
              className={col.pinned ? `${PINNED} bg-gray-50 dark:bg-gray-900` : ''}
            />
          ))}
        </div>
        <div role="rowgroup" style={{ height: rowCount * ROW_HEIGHT, position: 'relative' }}>
          <div style={{ transform: `translateY(${shown.before}px)` }}>
            {visible.map((row) => (
              <LeafRow
                // Keyed by leaf: only the rows in the window are drawn, so a re-sort
                // stays cheap, and a row under the pointer never turns into another
                // leaf between a press and its menu.
                key={row.id}
                row={row}
                columns={columns}
                leafTypes={props.leafTypes}
                grid={grid}
                background={props.tint(props.typeColorOf(row.typeId))}
                selected={row.id === selectedId}
                onClick={props.onRowClick}
                onDoubleClick={props.onRowDoubleClick}
              />
            ))}
          </div>
        </div>
      </div>
    </div>
  );
}

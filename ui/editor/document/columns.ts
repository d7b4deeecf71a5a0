import { DEFAULT_COLUMN_WIDTH } from './catalogue';

/**
 * One width per column: widths already given keep their positions, the
 * missing ones get the default width.
 */
export function fillColumnWidths(widths: readonly unknown[] | undefined | null, columns: number): number[] {
  const given = Array.isArray(widths) ? widths : [];
  const out: number[] = [];
  for (let i = 0; i < columns; i++) {
    const w = given[i];
    out.push(typeof w === 'number' && Number.isFinite(w) ? w : DEFAULT_COLUMN_WIDTH);
  }
  return out;
}

/** Columns of a table given the column spans of each row's cells. */
export function columnCount(rows: ReadonlyArray<ReadonlyArray<number>>): number {
  let count = 0;
  for (const spans of rows) {
    count = Math.max(count, spans.reduce((sum, span) => sum + Math.max(1, span || 1), 0));
  }
  return count;
}

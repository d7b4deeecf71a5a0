// Which rows of a long scrolled list are drawn: those that meet the viewport
// widened by a margin, so a list of thousands of rows draws a few dozen.
// Rows of different heights (never-drawn rows count with an estimate), or
// rows of one height, where the window is found without a walk.

export interface RowWindow {
  /** First drawn row. */
  start: number;
  /** One past the last drawn row. */
  end: number;
  /** Height of the rows above `start` (the space left for them). */
  before: number;
  /** Height of the rows from `end` on. */
  after: number;
}

/**
 * `heights[i]` is the measured or estimated height of row i. The window
 * covers [scrollTop - margin, scrollTop + viewport + margin] and always holds
 * at least one row when there are rows.
 */
export function rowWindow(heights: ArrayLike<number>, scrollTop: number, viewport: number, margin: number): RowWindow {
  const count = heights.length;
  const top = Math.max(0, scrollTop) - margin;
  const bottom = Math.max(0, scrollTop) + Math.max(0, viewport) + margin;
  let offset = 0;
  let start = 0;
  while (start < count - 1 && offset + heights[start] <= top) offset += heights[start++];
  const before = offset;
  let end = start;
  while (end < count && (end === start || offset < bottom)) offset += heights[end++];
  let after = 0;
  for (let i = end; i < count; i++) after += heights[i];
  return { start, end, before, after };
}

/** The same window for `count` rows all `rowHeight` high, found in constant time. */
export function evenRowWindow(rowHeight: number, count: number, scrollTop: number, viewport: number, margin: number): RowWindow {
  const top = Math.max(0, scrollTop) - margin;
  const bottom = Math.max(0, scrollTop) + Math.max(0, viewport) + margin;
  const start = Math.min(Math.max(0, Math.floor(top / rowHeight)), Math.max(0, count - 1));
  const end = Math.min(count, Math.max(start + 1, Math.ceil(bottom / rowHeight)));
  return { start, end, before: start * rowHeight, after: (count - end) * rowHeight };
}

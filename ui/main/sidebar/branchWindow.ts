// Which branch rows the sidebar draws. Outside edit mode a branch row is one
// line of one height, so a long list draws only the rows that meet its view
// (a workspace of fifty branches paid for all fifty before its first view).
// Edit mode draws every row: dragging measures them all. So does a rename,
// whose field must exist to take the focus wherever its row is.
import { evenRowWindow, type RowWindow } from '@common/windowing/rowWindow';

/** A plain branch row: one 20-pixel line and 6 pixels of padding above and below. */
export const BRANCH_ROW_HEIGHT = 32;
/** The list's own padding above its first row. */
const LIST_PADDING_TOP = 2;
/** Drawn beyond each edge of the view, so a quick scroll finds rows ready. */
export const BRANCH_MARGIN = 8 * BRANCH_ROW_HEIGHT;

/**
 * The rows of a list of `count` branches drawn at scroll position `scrollTop`
 * in a view `height` pixels high. `whole`: every row (edit mode, a rename). A
 * list not laid out yet (`height` 0) cannot tell what is in view: every row.
 */
export function branchRowsDrawn(count: number, whole: boolean, scrollTop: number, height: number, margin: number): RowWindow {
  if (whole || height <= 0) return { start: 0, end: count, before: 0, after: 0 };
  return evenRowWindow(BRANCH_ROW_HEIGHT, count, scrollTop - LIST_PADDING_TOP, height, margin);
}

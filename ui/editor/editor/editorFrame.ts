// The note editor's frame classes: its toolbar row, the scroll area and the
// editable surface. The note preview draws its first screen in the same frame.
export const EDITOR_FRAME_CLASS = 've-note-editor relative flex min-h-0 flex-col';
export const TOOLBAR_CLASS =
  'flex flex-wrap items-center gap-0.5 border-b border-gray-200 px-2 py-1 text-gray-700 dark:border-gray-700 dark:text-gray-200';
export const SCROLL_CLASS = 'relative min-h-0 flex-1 overflow-auto';
export const CONTENT_CLASS = 've-content min-h-full px-6 py-4 outline-none';

// The toolbar's items as drawn (px, in order; separators are 1 px), its gap
// (gap-0.5), side padding (px-2), row height (h-7), and its border and
// vertical padding. The note preview draws a toolbar row of the height the
// toolbar will wrap to in the same width, so that the note does not move when
// the editor takes its place; an end-to-end test holds these to the toolbar.
const TOOLBAR_ITEMS = [28, 28, 1, 144, 1, 112, 1, 26, 40, 26, 1, 28, 28, 28, 28, 28, 44, 44, 44, 1, 89, 1, 112, 28, 1, 28, 28, 28];
const TOOLBAR_GAP = 2;
const TOOLBAR_ROW = 28;

/** The height of the toolbar's rows (without border and padding) in a window `width` px wide. */
export function toolbarRowsHeight(width: number): number {
  const room = width - 16;
  let rows = 1;
  let used = 0;
  for (const item of TOOLBAR_ITEMS) {
    const next = used === 0 ? item : used + TOOLBAR_GAP + item;
    if (next > room && used > 0) {
      rows++;
      used = item;
    } else {
      used = next;
    }
  }
  return rows * TOOLBAR_ROW + (rows - 1) * TOOLBAR_GAP;
}

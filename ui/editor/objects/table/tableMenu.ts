// The table menu's entries, in order, for what is selected: which entries
// show and how they are labelled. The actions themselves live with the menu.

export type TableMenuAction =
  | 'merge'
  | 'unmerge'
  | 'background'
  | 'striping'
  | 'align-top'
  | 'align-middle'
  | 'align-bottom'
  | 'freeze-row'
  | 'freeze-column'
  | 'insert-above'
  | 'insert-below'
  | 'insert-left'
  | 'insert-right'
  | 'delete-column'
  | 'delete-row'
  | 'delete-table'
  | 'row-header'
  | 'column-header';

export type TableMenuEntry = { action: TableMenuAction; label: string } | { submenu: string; entries: TableMenuEntry[] };

export interface TableMenuState {
  /** Cells in the selection (1 when only the caret is in the table). */
  selectedCells: number;
  /** The caret's cell spans more than one row or column. */
  caretCellMerged: boolean;
  /** Rows and columns the selection spans. */
  rows: number;
  columns: number;
  rowIsHeader: boolean;
  columnIsHeader: boolean;
}

/** "Insert row above", "Insert 3 rows above", "Insert 2 columns left". */
export function insertLabel(count: number, what: 'row' | 'column', where: 'above' | 'below' | 'left' | 'right'): string {
  return count === 1 ? `Insert ${what} ${where}` : `Insert ${count} ${what}s ${where}`;
}

export function tableMenuEntries(state: TableMenuState): TableMenuEntry[] {
  const entries: TableMenuEntry[] = [];
  if (state.selectedCells > 1) entries.push({ action: 'merge', label: 'Merge cells' });
  else if (state.caretCellMerged) entries.push({ action: 'unmerge', label: 'Unmerge cells' });
  entries.push(
    { action: 'background', label: 'Background color' },
    { action: 'striping', label: 'Toggle Row Striping' },
    {
      submenu: 'Vertical Align',
      entries: [
        { action: 'align-top', label: 'Top Align' },
        { action: 'align-middle', label: 'Middle Align' },
        { action: 'align-bottom', label: 'Bottom Align' },
      ],
    },
    { action: 'freeze-row', label: 'Toggle First Row Freeze' },
    { action: 'freeze-column', label: 'Toggle First Column Freeze' },
    { action: 'insert-above', label: insertLabel(state.rows, 'row', 'above') },
    { action: 'insert-below', label: insertLabel(state.rows, 'row', 'below') },
    { action: 'insert-left', label: insertLabel(state.columns, 'column', 'left') },
    { action: 'insert-right', label: insertLabel(state.columns, 'column', 'right') },
    { action: 'delete-column', label: 'Delete column' },
    { action: 'delete-row', label: 'Delete row' },
    { action: 'delete-table', label: 'Delete table' },
    { action: 'row-header', label: `${state.rowIsHeader ? 'Remove' : 'Add'} row header` },
    { action: 'column-header', label: `${state.columnIsHeader ? 'Remove' : 'Add'} column header` },
  );
  return entries;
}

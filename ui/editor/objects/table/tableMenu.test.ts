// Which table menu entries show, and their labels, for a given selection.
import { describe, expect, test } from 'vitest';
import { insertLabel, tableMenuEntries, type TableMenuEntry, type TableMenuState } from './tableMenu';

const caret: TableMenuState = {
  selectedCells: 1,
  caretCellMerged: false,
  rows: 1,
  columns: 1,
  rowIsHeader: false,
  columnIsHeader: false,
};

const labels = (entries: TableMenuEntry[]): string[] =>
  entries.flatMap((e) => ('submenu' in e ? [e.submenu, ...labels(e.entries)] : [e.label]));

describe('table menu', () => {
  test.each([
    [1, 'row', 'above', 'Insert row above'],
    [3, 'row', 'above', 'Insert 3 rows above'],
    [2, 'row', 'below', 'Insert 2 rows below'],
    [1, 'column', 'left', 'Insert column left'],
    [4, 'column', 'right', 'Insert 4 columns right'],
  ] as const)('%i %s %s: %s', (count, what, where, label) => expect(insertLabel(count, what, where)).toBe(label));

  test('the caret in a plain cell: every entry in order, no merging', () => {
    expect(labels(tableMenuEntries(caret))).toEqual([
      'Background color',
      'Toggle Row Striping',
      'Vertical Align',
      'Top Align',
      'Middle Align',
      'Bottom Align',
      'Toggle First Row Freeze',
      'Toggle First Column Freeze',
      'Insert row above',
      'Insert row below',
      'Insert column left',
      'Insert column right',
      'Delete column',
      'Delete row',
      'Delete table',
      'Add row header',
      'Add column header',
    ]);
  });

  test.each([
    ['two rows selected', { selectedCells: 4, rows: 2, columns: 2 }, ['Merge cells', 'Insert 2 rows above', 'Insert 2 columns right']],
    ['a merged cell at the caret', { caretCellMerged: true }, ['Unmerge cells', 'Insert row below']],
    ['a header row and column', { rowIsHeader: true, columnIsHeader: true }, ['Remove row header', 'Remove column header']],
  ])('%s', (_name, change, expected) => {
    const shown = labels(tableMenuEntries({ ...caret, ...change }));
    for (const label of expected) expect(shown).toContain(label);
    expect(shown.includes('Merge cells') && shown.includes('Unmerge cells')).toBe(false);
  });
});

// Table menu actions on a real editor, checked in the stored document.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, render } from '@testing-library/react';
import { $getRoot, type LexicalEditor } from 'lexical';
import { $createTableSelectionFrom, $isTableNode } from '@lexical/table';
import type { TableCellNode, TableNode } from '@lexical/table';
import { $setSelection as $set } from 'lexical';
import { NoteEditor } from '../../NoteEditor';
import { flushEditorReports } from '../../editor/pendingReports';
import { $createTableWithHeaders } from '../../document/create';
import { $runTableAction, $setCellBackground, $tableMenuState, $tableTarget } from './tableActions';
import type { TableMenuAction } from './tableMenu';

// Mounting a whole editor is slow on a busy machine.
vi.setConfig({ testTimeout: 20_000 });
afterEach(() => cleanup());

type Node = { type: string; children?: Node[]; [key: string]: unknown };

function mountTable(rows = 3, columns = 3) {
  const reports: string[] = [];
  const view = render(<NoteEditor initialValue="" onChange={(t) => reports.push(t)} />);
  const editor = (view.container.querySelector('[data-testid="note-editor"]') as unknown as { __lexicalEditor: LexicalEditor })
    .__lexicalEditor;
  act(() =>
    editor.update(() => $getRoot().clear().append($createTableWithHeaders(rows, columns).node), { discrete: true }),
  );
  const cellAt = (r: number, c: number): TableCellNode => {
    const table = $getRoot().getFirstChild() as TableNode;
    return (table.getChildAtIndex(r) as unknown as { getChildAtIndex(i: number): TableCellNode }).getChildAtIndex(c);
  };
  /** Puts the caret in one cell, or selects the cells from one to the other. */
  const select = (from: [number, number], to?: [number, number]) =>
    act(() =>
      editor.update(
        () => {
          if (!to) return void cellAt(...from).selectStart();
          const table = $getRoot().getFirstChild() as TableNode;
          $set($createTableSelectionFrom(table, cellAt(...from), cellAt(...to)));
        },
        { discrete: true },
      ),
    );
  const run = (action: Exclude<TableMenuAction, 'background'>) =>
    act(() => editor.update(() => $runTableAction(action, $tableTarget()!), { discrete: true }));
  const state = () => editor.getEditorState().read(() => $tableMenuState($tableTarget()!));
  const table = (): Node => {
    flushEditorReports();
    return (JSON.parse(reports.at(-1)!).root.children as Node[])[0];
  };
  return { editor, select, run, state, table };
}

const grid = (table: Node, key: string) => table.children!.map((r) => r.children!.map((c) => c[key]));

describe('table menu actions', () => {
  test('two rows selected: the menu offers two rows and inserting above adds two', () => {
    const { select, run, state, table } = mountTable();
    select([1, 1], [2, 2]);
    expect(state()).toMatchObject({ selectedCells: 4, rows: 2, columns: 2 });
    run('insert-above');
    expect(table().children).toHaveLength(5);
  });

  test('merging and unmerging', () => {
    const { select, run, state, table } = mountTable();
    select([1, 1], [2, 2]);
    run('merge');
    expect(grid(table(), 'colSpan')[1]).toEqual([1, 2]);
    select([1, 1]);
    expect(state().caretCellMerged).toBe(true);
    run('unmerge');
    expect(grid(table(), 'colSpan')[1]).toEqual([1, 1, 1]);
  });

  test('row and column headers, striping, freezing and alignment', () => {
    const { select, run, state, table } = mountTable();
    select([1, 1]);
    expect(state()).toMatchObject({ rowIsHeader: false, columnIsHeader: false });
    run('row-header');
    expect(grid(table(), 'headerState')[1]).toEqual([3, 1, 1]);
    run('column-header');
    expect(grid(table(), 'headerState').map((r) => r[1])).toEqual([3, 3, 2]);
    run('striping');
    run('freeze-row');
    run('freeze-column');
    run('align-middle');
    const t = table();
    expect([t.rowStriping, t.frozenRowCount, t.frozenColumnCount]).toEqual([true, 1, 1]);
    expect(grid(t, 'verticalAlign')[1][1]).toBe('middle');
  });

  test('deleting a row, a column and the table', () => {
    const { select, run, table, editor } = mountTable();
    select([1, 1]);
    run('delete-row');
    expect(table().children).toHaveLength(2);
    select([1, 1]);
    run('delete-column');
    expect(table().children![0].children).toHaveLength(2);
    expect((table().colWidths as number[]).length).toBe(2);
    select([0, 0]);
    run('delete-table');
    expect(editor.getEditorState().read(() => $getRoot().getChildren().some($isTableNode))).toBe(false);
  });

  test.each([
    ['#fde68a', '#fde68a'],
    ['rgb(1, 2, 3)', 'rgb(1, 2, 3)'],
    ['red;position:fixed', null],
  ])('background %s is stored as %s', (color, stored) => {
    const { select, editor, table } = mountTable();
    select([1, 1], [1, 2]);
    act(() => editor.update(() => $setCellBackground($tableTarget()!, color), { discrete: true }));
    expect(grid(table(), 'backgroundColor')[1]).toEqual([null, stored, stored]);
  });
});


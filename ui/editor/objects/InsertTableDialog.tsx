// "Insert Table": rows 1–500 and columns 1–50; the first row and column are headers.
import { useState } from 'react';
import { Button } from '@common/ui/Button';
import { DialogActions, DialogField, DIALOG_INPUT_CLASS, ObjectDialog } from './ObjectDialog';

export const MAX_TABLE_ROWS = 500;
export const MAX_TABLE_COLUMNS = 50;

/** A whole number within 1..max, or null. */
export function countWithin(text: string, max: number): number | null {
  if (!/^\s*\d+\s*$/.test(text)) return null;
  const n = Number(text);
  return n >= 1 && n <= max ? n : null;
}

export function InsertTableDialog({
  onInsert,
  onClose,
}: {
  onInsert: (rows: number, columns: number) => void;
  onClose: () => void;
}) {
  const [rows, setRows] = useState('5');
  const [columns, setColumns] = useState('5');
  const r = countWithin(rows, MAX_TABLE_ROWS);
  const c = countWithin(columns, MAX_TABLE_COLUMNS);
  return (
    <ObjectDialog title="Insert Table" onClose={onClose}>
      <DialogField label="Rows">
        <input
          className={DIALOG_INPUT_CLASS}
          type="number"
          placeholder="# of rows (1-500)"
          value={rows}
          onChange={(e) => setRows(e.target.value)}
        />
      </DialogField>
      <DialogField label="Columns">
        <input
          className={DIALOG_INPUT_CLASS}
          type="number"
          placeholder="# of columns (1-50)"
          value={columns}
          onChange={(e) => setColumns(e.target.value)}
        />
      </DialogField>
      <DialogActions>
        <Button variant="primary" disabled={r === null || c === null} onClick={() => r && c && onInsert(r, c)}>
          Confirm
        </Button>
      </DialogActions>
    </ObjectDialog>
  );
}

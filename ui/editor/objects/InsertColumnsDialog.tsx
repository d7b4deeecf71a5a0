// "Insert Columns Layout": one of the fixed column templates.
import { useState } from 'react';
import { Button } from '@common/ui/Button';
import { DialogActions, DIALOG_INPUT_CLASS, ObjectDialog } from './ObjectDialog';

export const COLUMN_LAYOUTS: ReadonlyArray<{ label: string; template: string }> = [
  { label: '2 columns (equal width)', template: '1fr 1fr' },
  { label: '2 columns (25% - 75%)', template: '1fr 3fr' },
  { label: '3 columns (equal width)', template: '1fr 1fr 1fr' },
  { label: '3 columns (25% - 50% - 25%)', template: '1fr 2fr 1fr' },
  { label: '4 columns (equal width)', template: '1fr 1fr 1fr 1fr' },
];

export function InsertColumnsDialog({
  onInsert,
  onClose,
}: {
  onInsert: (template: string) => void;
  onClose: () => void;
}) {
  const [template, setTemplate] = useState(COLUMN_LAYOUTS[0].template);
  return (
    <ObjectDialog title="Insert Columns Layout" onClose={onClose}>
      <select
        aria-label="Layout"
        className={DIALOG_INPUT_CLASS}
        value={template}
        onChange={(e) => setTemplate(e.target.value)}
      >
        {COLUMN_LAYOUTS.map((l) => (
          <option key={l.template} value={l.template}>
            {l.label}
          </option>
        ))}
      </select>
      <DialogActions>
        <Button variant="primary" onClick={() => onInsert(template)}>
          Insert
        </Button>
      </DialogActions>
    </ObjectDialog>
  );
}

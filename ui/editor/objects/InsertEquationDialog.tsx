// "Insert Equation": TeX text, inline or block, with the typeset result beside it.
import { useState } from 'react';
import { Button } from '@common/ui/Button';
import { EquationView } from '../nodes/EquationView';
import { DialogActions, DIALOG_INPUT_CLASS, ObjectDialog } from './ObjectDialog';

export function InsertEquationDialog({
  initialInline = true,
  onInsert,
  onClose,
}: {
  initialInline?: boolean;
  onInsert: (equation: string, inline: boolean) => void;
  onClose: () => void;
}) {
  const [inline, setInline] = useState(initialInline);
  const [equation, setEquation] = useState('');
  return (
    <ObjectDialog title="Insert Equation" onClose={onClose}>
      <label className="flex items-center gap-2 text-sm">
        <input type="checkbox" checked={inline} onChange={(e) => setInline(e.target.checked)} />
        Inline
      </label>
      <label className="flex flex-col gap-1 text-sm">
        <span>Equation </span>
        {inline ? (
          <input className={DIALOG_INPUT_CLASS} value={equation} onChange={(e) => setEquation(e.target.value)} />
        ) : (
          <textarea
            className={`${DIALOG_INPUT_CLASS} min-h-20 font-mono`}
            value={equation}
            onChange={(e) => setEquation(e.target.value)}
          />
        )}
      </label>
      <div className="flex flex-col gap-1 text-sm">
        <span>Visualization </span>
        <div className="min-h-12 overflow-x-auto rounded-md border border-gray-200 p-2 dark:border-gray-700">
          <EquationView equation={equation} inline={false} />
        </div>
      </div>
      <DialogActions>
        <Button variant="primary" onClick={() => onInsert(equation, inline)}>
          Confirm
        </Button>
      </DialogActions>
    </ObjectDialog>
  );
}

// "Cell background color": a few swatches, any colour, or none.
import { useState } from 'react';
import { Button } from '@common/ui/Button';
import { DialogActions, ObjectDialog } from '../ObjectDialog';

const SWATCHES = ['#fde68a', '#fecaca', '#bbf7d0', '#bfdbfe', '#e9d5ff', '#e5e7eb', '#fed7aa', '#a5f3fc'];

export function CellBackgroundDialog({ onPick, onClose }: { onPick: (color: string | null) => void; onClose: () => void }) {
  const [color, setColor] = useState('#fde68a');
  return (
    <ObjectDialog title="Cell background color" onClose={onClose}>
      <div className="flex flex-wrap gap-2">
        {SWATCHES.map((s) => (
          <button
            key={s}
            type="button"
            aria-label={s}
            className="h-7 w-7 rounded border border-gray-300 dark:border-gray-600"
            style={{ background: s }}
            onClick={() => onPick(s)}
          />
        ))}
        <input aria-label="Any colour" type="color" value={color} onChange={(e) => setColor(e.target.value)} />
      </div>
      <DialogActions>
        <Button onClick={() => onPick(null)}>None</Button>
        <Button variant="primary" onClick={() => onPick(color)}>
          Apply
        </Button>
      </DialogActions>
    </ObjectDialog>
  );
}

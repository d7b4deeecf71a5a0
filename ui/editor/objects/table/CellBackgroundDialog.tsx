// "Cell background color": the toolbar's colour picker for the cell at the
// caret and the selected cells; "Apply" colours them in one step, "None"
// takes their colour away.
import { useState } from 'react';
import { Button } from '@common/ui/Button';
import { DialogActions, ObjectDialog } from '../ObjectDialog';
import { ColorPicker } from '../../toolbar/ColorPicker';

export function CellBackgroundDialog({
  initial,
  onPick,
  onClose,
}: {
  initial: string | null;
  onPick: (color: string | null) => void;
  onClose: () => void;
}) {
  const [color, setColor] = useState(initial ?? '#ffffff');
  return (
    <ObjectDialog title="Cell background color" onClose={onClose}>
      <ColorPicker color={color} onChange={setColor} />
      <DialogActions>
        <Button onClick={() => onPick(null)}>None</Button>
        <Button variant="primary" onClick={() => onPick(color)}>
          Apply
        </Button>
      </DialogActions>
    </ObjectDialog>
  );
}

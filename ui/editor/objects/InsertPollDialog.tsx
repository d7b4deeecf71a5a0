// "Insert Poll": a question; the poll starts with two empty options.
import { useState } from 'react';
import { Button } from '@common/ui/Button';
import { DialogActions, DialogField, DIALOG_INPUT_CLASS, ObjectDialog } from './ObjectDialog';

export function InsertPollDialog({ onInsert, onClose }: { onInsert: (question: string) => void; onClose: () => void }) {
  const [question, setQuestion] = useState('');
  const blank = question.trim() === '';
  return (
    <ObjectDialog title="Insert Poll" onClose={onClose}>
      <DialogField label="Question">
        <input
          className={DIALOG_INPUT_CLASS}
          value={question}
          onChange={(e) => setQuestion(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && !blank) onInsert(question);
          }}
        />
      </DialogField>
      <DialogActions>
        <Button variant="primary" disabled={blank} onClick={() => onInsert(question)}>
          Confirm
        </Button>
      </DialogActions>
    </ObjectDialog>
  );
}

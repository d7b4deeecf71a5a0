// "Set Follow-up Date": a small card over a dimmed layer with the system's
// date field. Escape, "Cancel" and a press on the dimmed layer close it
// without a change.
import * as Dialog from '@radix-ui/react-dialog';
import { useEffect, useState } from 'react';
import type { Leaf } from '@store/records';
import { Button } from '@common/ui/Button';
import { dayFieldValue, dayFromField } from './followUpDay';

interface FollowUpDateDialogProps {
  leaf: Leaf | null;
  onClose: () => void;
  /** Receives the new follow-up date (none to clear); the dialog closes once it settles. */
  onSave: (leaf: Leaf, followUpDate: Date | null) => Promise<unknown>;
  /** Marks the dialog's layers, so that a surrounding dialog counts presses on them as its own. */
  layerAttributes?: Record<string, string>;
}

export function FollowUpDateDialog({ leaf, onClose, onSave, layerAttributes }: FollowUpDateDialogProps) {
  const [value, setValue] = useState('');

  useEffect(() => {
    setValue(dayFieldValue(leaf?.followUpDate));
  }, [leaf]);

  const save = async (date: Date | null) => {
    if (!leaf) return;
    await onSave(leaf, date);
    onClose();
  };

  return (
    <Dialog.Root open={leaf !== null} onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-[60] bg-black/30" data-testid="follow-up-backdrop" {...layerAttributes} />
        <Dialog.Content
          {...layerAttributes}
          aria-describedby={undefined}
          onOpenAutoFocus={(e) => {
            e.preventDefault();
            (e.currentTarget as HTMLElement).querySelector<HTMLInputElement>('input[type="date"]')?.focus();
          }}
          className="fixed left-1/2 top-1/2 z-[60] w-[min(90vw,22rem)] -translate-x-1/2 -translate-y-1/2 rounded-lg border border-gray-200 bg-white p-4 text-gray-900 shadow-xl focus:outline-none dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
        >
          <Dialog.Title className="text-base font-semibold">Set Follow-up Date</Dialog.Title>
          <p className="mt-0.5 overflow-hidden text-ellipsis whitespace-nowrap text-xs text-gray-500 dark:text-gray-400">
            {leaf?.title}
          </p>
          <input
            type="date"
            aria-label="Follow-up date"
            value={value}
            onChange={(e) => setValue(e.target.value)}
            className="mt-3 w-full rounded-md border border-gray-300 bg-white px-2 py-1.5 text-sm dark:border-gray-600 dark:bg-gray-800 dark:[color-scheme:dark]"
          />
          <div className="mt-4 flex items-center justify-between gap-2">
            <Button variant="ghost" onClick={() => void save(null)}>
              Clear date
            </Button>
            <div className="flex gap-2">
              <Button onClick={onClose}>Cancel</Button>
              <Button variant="primary" onClick={() => void save(dayFromField(value))}>
                Set date
              </Button>
            </div>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

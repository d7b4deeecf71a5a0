// "Create New Note": pick a leaf type, then a title; creating calls the host
// and leaves the document as it is.
import { useEffect, useRef, useState } from 'react';
import type { LeafType } from '@store/records';
import { Dialog } from '@common/ui/Dialog';
import { Button } from '@common/ui/Button';

export function NewNoteDialog({
  open,
  leafTypes,
  onClose,
  onCreate,
}: {
  open: boolean;
  leafTypes: LeafType[];
  onClose: () => void;
  onCreate: (typeId: string, title: string) => void;
}) {
  const [chosen, setChosen] = useState<LeafType | null>(null);
  const [focused, setFocused] = useState(0);
  const [title, setTitle] = useState('');
  const buttons = useRef<Array<HTMLButtonElement | null>>([]);

  useEffect(() => {
    if (open) {
      setChosen(null);
      setFocused(0);
      setTitle('');
    }
  }, [open]);
  useEffect(() => {
    if (open && chosen === null) buttons.current[focused]?.focus();
  }, [open, chosen, focused]);

  // Back to step one, its first type focused, as when the dialog opened.
  const backToTypes = () => {
    setChosen(null);
    setFocused(0);
  };

  const create = () => {
    if (!chosen || title.trim() === '') return;
    onCreate(chosen.id, title.trim());
    onClose();
  };

  return (
    <Dialog
      open={open}
      onOpenChange={(o) => !o && onClose()}
      title="Create New Note"
      closeButton
      onEscapeKeyDown={(e) => {
        // In step two Escape goes back one step instead of closing.
        if (chosen === null) return;
        e.preventDefault();
        backToTypes();
      }}
    >
      {chosen === null ? (
        <div
          className="mt-3"
          onKeyDown={(e) => {
            if (e.key === 'ArrowDown' || (e.key === 'Tab' && !e.shiftKey)) {
              e.preventDefault();
              setFocused((i) => Math.min(leafTypes.length - 1, i + 1));
            } else if (e.key === 'ArrowUp' || (e.key === 'Tab' && e.shiftKey)) {
              e.preventDefault();
              setFocused((i) => Math.max(0, i - 1));
            }
          }}
        >
          <p className="text-sm">Select note type:</p>
          <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">↑↓ or Tab to navigate · Enter to select</p>
          <div className="mt-3 flex flex-col gap-1">
            {leafTypes.map((type, i) => (
              <button
                key={type.id}
                ref={(el) => {
                  buttons.current[i] = el;
                }}
                type="button"
                className="flex items-center gap-2 rounded px-2 py-1.5 text-left text-sm hover:bg-gray-100 focus:bg-gray-100 focus:outline-none dark:hover:bg-gray-800 dark:focus:bg-gray-800"
                onFocus={() => setFocused(i)}
                onClick={() => setChosen(type)}
              >
                <span className="h-2.5 w-2.5 rounded-full" style={{ background: type.color }} />
                {type.name}
              </button>
            ))}
          </div>
        </div>
      ) : (
        <div className="mt-3">
          <p className="text-sm">Note title:</p>
          <p className="mt-1 flex items-center gap-2 text-sm">
            <span className="h-2.5 w-2.5 rounded-full" style={{ background: chosen.color }} />
            {chosen.name}
          </p>
          <input
            autoFocus
            aria-label="Note title"
            placeholder="Enter title…"
            className="mt-2 w-full rounded border border-gray-300 bg-transparent px-2 py-1 text-sm dark:border-gray-600"
            value={title}
            onChange={(e) => setTitle(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') {
                e.preventDefault();
                create();
              }
            }}
          />
          <div className="mt-4 flex justify-end gap-2">
            <Button onClick={backToTypes}>← Back</Button>
            <Button variant="primary" disabled={title.trim() === ''} onClick={create}>
              Create
            </Button>
          </div>
        </div>
      )}
    </Dialog>
  );
}

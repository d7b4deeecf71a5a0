// The frame every insert dialog of the editor shares: a title bar with the
// title and an "X" close button, the content below. Escape or "X" closes it;
// on opening, the first field or button of the content takes the focus.
import * as RadixDialog from '@radix-ui/react-dialog';
import { useRef, type ReactNode } from 'react';
import { DialogCloseX } from '@common/ui/Dialog';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';

export interface ObjectDialogProps {
  title: string;
  onClose: () => void;
  children: ReactNode;
  className?: string;
}

export function ObjectDialog({ title, onClose, children, className = '' }: ObjectDialogProps) {
  const body = useRef<HTMLDivElement>(null);
  return (
    <RadixDialog.Root open onOpenChange={(open) => !open && onClose()}>
      <RadixDialog.Portal>
        <RadixDialog.Overlay className="fixed inset-0 z-[60] bg-black/40" {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }} />
        <RadixDialog.Content
          {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
          aria-describedby={undefined}
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            body.current?.querySelector<HTMLElement>('input, textarea, select, button')?.focus();
          }}
          className={`ve-object-dialog fixed left-1/2 top-1/2 z-[60] w-[min(92vw,30rem)] -translate-x-1/2 -translate-y-1/2 rounded-lg border border-gray-200 bg-white text-gray-900 shadow-xl focus:outline-none dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100 ${className}`}
        >
          <div className="flex items-center justify-between border-b border-gray-200 px-4 py-2 dark:border-gray-700">
            <RadixDialog.Title className="text-base font-semibold">{title}</RadixDialog.Title>
            <DialogCloseX />
          </div>
          <div ref={body} className="flex flex-col gap-3 p-4">
            {children}
          </div>
        </RadixDialog.Content>
      </RadixDialog.Portal>
    </RadixDialog.Root>
  );
}

/** A labelled line of a dialog form: the label on the left, the control on the right. */
export function DialogField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="flex items-center gap-3 text-sm">
      <span className="w-28 shrink-0 text-gray-700 dark:text-gray-300">{label}</span>
      <span className="flex min-w-0 flex-1">{children}</span>
    </label>
  );
}

export const DIALOG_INPUT_CLASS =
  'w-full rounded-md border border-gray-300 bg-white px-2 py-1 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100';

export function DialogActions({ children }: { children: ReactNode }) {
  return <div className="mt-1 flex justify-end gap-2">{children}</div>;
}

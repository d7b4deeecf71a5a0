// A centred modal card over a dimmed layer; Escape and a press outside close it.
// The editor's dialogs also carry a close button "X" in their title row.
import * as RadixDialog from '@radix-ui/react-dialog';
import { useRef, type ReactNode } from 'react';

export interface DialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  className?: string;
  /** Escape pressed; preventing the event's default keeps the dialog open. */
  onEscapeKeyDown?: (event: KeyboardEvent) => void;
  /** The dialog closed; preventing the event's default keeps the focus from moving back. */
  onCloseAutoFocus?: (event: Event) => void;
  /** Shows the close button "X" beside the title. */
  closeButton?: boolean;
}

const FIRST_FIELD = 'input, textarea, select, button:not([aria-label="Close modal"])';

/** The close button "X" of a dialog's title row. */
export function DialogCloseX() {
  return (
    <RadixDialog.Close
      aria-label="Close modal"
      className="rounded px-2 py-0.5 text-gray-500 hover:bg-gray-100 dark:text-gray-400 dark:hover:bg-gray-800"
    >
      X
    </RadixDialog.Close>
  );
}

export function Dialog({
  open,
  onOpenChange,
  title,
  description,
  children,
  className = '',
  onEscapeKeyDown,
  onCloseAutoFocus,
  closeButton = false,
}: DialogProps) {
  const content = useRef<HTMLDivElement>(null);
  return (
    <RadixDialog.Root open={open} onOpenChange={onOpenChange}>
      <RadixDialog.Portal>
        <RadixDialog.Overlay className="fixed inset-0 z-50 bg-black/40" />
        <RadixDialog.Content
          ref={content}
          onOpenAutoFocus={(event) => {
            // The first field or button of the content, not the "X" above it.
            if (!closeButton) return;
            event.preventDefault();
            content.current?.querySelector<HTMLElement>(FIRST_FIELD)?.focus();
          }}
          onEscapeKeyDown={onEscapeKeyDown}
          onCloseAutoFocus={onCloseAutoFocus}
          className={`fixed left-1/2 top-1/2 z-50 w-[min(90vw,28rem)] -translate-x-1/2 -translate-y-1/2 rounded-lg border border-gray-200 bg-white p-5 text-gray-900 shadow-xl focus:outline-none dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100 ${className}`}
        >
          {closeButton ? (
            <div className="flex items-start justify-between gap-2">
              <RadixDialog.Title className="text-lg font-semibold">{title}</RadixDialog.Title>
              <DialogCloseX />
            </div>
          ) : (
            <RadixDialog.Title className="text-lg font-semibold">{title}</RadixDialog.Title>
          )}
          {description !== undefined ? (
            <RadixDialog.Description asChild>
              <div className="mt-2 text-sm text-gray-600 dark:text-gray-300">{description}</div>
            </RadixDialog.Description>
          ) : (
            <RadixDialog.Description className="sr-only">{typeof title === 'string' ? title : ''}</RadixDialog.Description>
          )}
          {children}
        </RadixDialog.Content>
      </RadixDialog.Portal>
    </RadixDialog.Root>
  );
}

// "Insert reference": which field of the chosen leaf the new reference shows,
// the card first, then the single properties. Arrow keys and Tab move (both
// wrap), Enter or Space choose, Escape or a press outside cancel.
import * as RadixDialog from '@radix-ui/react-dialog';
import { useEffect, useRef, useState } from 'react';
import type { Leaf } from '@store/records';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';
import { REFERENCE_FIELDS } from './fields';

const POPUP = { [EDITOR_POPUP_ATTRIBUTE]: '' };

export function FieldChooser({ leaf, onChoose, onCancel }: { leaf: Leaf; onChoose: (field: string) => void; onCancel: () => void }) {
  const [index, setIndex] = useState(0);
  const box = useRef<HTMLDivElement>(null);
  const rows = REFERENCE_FIELDS.length;

  useEffect(() => {
    const timer = setTimeout(() => box.current?.focus(), 50);
    return () => clearTimeout(timer);
  }, []);

  const onKeyDown = (e: React.KeyboardEvent) => {
    e.stopPropagation();
    if (e.key === 'ArrowDown' || (e.key === 'Tab' && !e.shiftKey)) setIndex((i) => (i + 1) % rows);
    else if (e.key === 'ArrowUp' || (e.key === 'Tab' && e.shiftKey)) setIndex((i) => (i - 1 + rows) % rows);
    else if (e.key === 'Enter' || e.key === ' ') onChoose(REFERENCE_FIELDS[index].key);
    else return;
    e.preventDefault();
  };

  const row = (i: number) => {
    const field = REFERENCE_FIELDS[i];
    const active = i === index;
    return (
      <div
        key={field.key}
        role="option"
        aria-selected={active}
        onMouseMove={() => setIndex(i)}
        onClick={() => onChoose(field.key)}
        className={`flex cursor-pointer items-center gap-2 rounded px-2 py-1.5 ${active ? 'bg-blue-50 text-blue-900 dark:bg-blue-900/40 dark:text-blue-100' : ''}`}
      >
        {i === 0 ? (
          <>
            <span aria-hidden className="text-lg leading-none">
              ▤
            </span>
            <span className="flex flex-col">
              <span className="font-medium">{field.label}</span>
              <span className="text-xs text-gray-500 dark:text-gray-400">Full card with all details</span>
            </span>
          </>
        ) : (
          field.label
        )}
      </div>
    );
  };

  return (
    <RadixDialog.Root open onOpenChange={(open) => !open && onCancel()}>
      <RadixDialog.Portal>
        <RadixDialog.Overlay {...POPUP} className="fixed inset-0 z-[60] bg-black/30" />
        <RadixDialog.Content
          {...POPUP}
          ref={box}
          tabIndex={-1}
          aria-describedby={undefined}
          onOpenAutoFocus={(e) => e.preventDefault()}
          onKeyDown={onKeyDown}
          className="fixed left-1/2 top-1/2 z-[60] w-[min(90vw,18rem)] -translate-x-1/2 -translate-y-1/2 rounded-lg border border-gray-200 bg-white p-3 text-sm text-gray-900 shadow-xl outline-none dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
        >
          <RadixDialog.Title className="text-base font-semibold">Insert reference</RadixDialog.Title>
          <div className="truncate text-xs text-gray-600 dark:text-gray-300">{leaf.title}</div>
          <div className="mb-2 text-[11px] text-gray-500 dark:text-gray-400">↑↓ navigate · Enter select · Esc cancel</div>
          <div role="listbox" aria-label="Reference fields">
            {row(0)}
            <div className="mt-2 px-2 pb-1 text-xs font-semibold uppercase text-gray-500 dark:text-gray-400">Single property</div>
            {REFERENCE_FIELDS.slice(1).map((_, i) => row(i + 1))}
          </div>
        </RadixDialog.Content>
      </RadixDialog.Portal>
    </RadixDialog.Root>
  );
}

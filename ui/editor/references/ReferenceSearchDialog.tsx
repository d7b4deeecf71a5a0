// The reference search: a field and a list of the context's leafs, newest
// change first, filtered by title, growing by 20 rows as the list is scrolled
// to its end or arrow down passes its last row. Tab wraps to the first row.
import * as RadixDialog from '@radix-ui/react-dialog';
import { useEffect, useMemo, useRef, useState } from 'react';
import type { Leaf } from '@store/records';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';
import { REFERENCE_PAGE, referenceCandidates } from './candidates';
import { capitalized } from './fields';

const POPUP = { [EDITOR_POPUP_ATTRIBUTE]: '' };
const NEAR_END = 24;

export function ReferenceSearchDialog({ leafs, onChoose, onClose }: { leafs: readonly Leaf[]; onChoose: (leaf: Leaf) => void; onClose: () => void }) {
  const [query, setQuery] = useState('');
  const [shownCount, setShownCount] = useState(REFERENCE_PAGE);
  const [index, setIndex] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const all = useMemo(() => referenceCandidates(leafs, query.trim()), [leafs, query]);
  const shown = all.slice(0, shownCount);
  const more = all.length > shown.length;

  useEffect(() => {
    const timer = setTimeout(() => field.current?.focus(), 50);
    return () => clearTimeout(timer);
  }, []);
  useEffect(() => {
    list.current?.querySelector(`[data-row="${index}"]`)?.scrollIntoView({ block: 'nearest' });
  }, [index]);

  const onKeyDown = (e: React.KeyboardEvent) => {
    e.stopPropagation();
    if (e.key === 'ArrowDown') {
      if (index < shown.length - 1) setIndex(index + 1);
      else if (more) {
        setShownCount((n) => n + REFERENCE_PAGE);
        setIndex(index + 1);
      }
    } else if (e.key === 'ArrowUp') setIndex(Math.max(0, index - 1));
    else if (e.key === 'Tab') setIndex(shown.length === 0 ? 0 : (index + 1) % shown.length);
    else if (e.key === 'Enter') {
      if (shown[index]) onChoose(shown[index]);
    } else return;
    e.preventDefault();
  };

  return (
    <RadixDialog.Root open onOpenChange={(open) => !open && onClose()}>
      <RadixDialog.Portal>
        <RadixDialog.Overlay {...POPUP} className="fixed inset-0 z-[60] bg-black/30" />
        <RadixDialog.Content
          {...POPUP}
          aria-describedby={undefined}
          onOpenAutoFocus={(e) => e.preventDefault()}
          onKeyDown={onKeyDown}
          className="fixed left-1/2 top-[20%] z-[60] flex max-h-[60vh] w-[min(92vw,28rem)] -translate-x-1/2 flex-col rounded-lg border border-gray-200 bg-white text-sm text-gray-900 shadow-xl outline-none dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
        >
          <RadixDialog.Title className="sr-only">Reference a note</RadixDialog.Title>
          <input
            ref={field}
            value={query}
            aria-label="Search notes"
            placeholder="Search notes… (↑↓ to navigate, Enter to select)"
            onChange={(e) => {
              setQuery(e.target.value);
              setShownCount(REFERENCE_PAGE);
              setIndex(0);
            }}
            className="w-full rounded-t-lg border-b border-gray-200 bg-transparent px-3 py-2 outline-none dark:border-gray-700"
          />
          <ul
            ref={list}
            role="listbox"
            aria-label="Notes"
            className="min-h-0 flex-1 overflow-y-auto p-1"
            onScroll={(e) => {
              const el = e.currentTarget;
              if (more && el.scrollHeight - el.scrollTop - el.clientHeight <= NEAR_END) setShownCount((n) => n + REFERENCE_PAGE);
            }}
          >
            {shown.length === 0 && <li className="px-2 py-3 text-center text-gray-500 dark:text-gray-400">No notes found</li>}
            {shown.map((leaf, i) => (
              <li
                key={leaf.id}
                data-row={i}
                role="option"
                aria-selected={i === index}
                onMouseMove={() => setIndex(i)}
                onClick={() => onChoose(leaf)}
                className={`flex cursor-pointer flex-col rounded px-2 py-1 ${i === index ? 'bg-blue-50 dark:bg-blue-900/40' : ''}`}
              >
                <span className="truncate">{leaf.title}</span>
                <span className="text-xs text-gray-500 dark:text-gray-400">{capitalized(leaf.status)}</span>
              </li>
            ))}
            {more && <li className="px-2 py-1 text-center text-xs text-gray-400">Scroll for more…</li>}
          </ul>
        </RadixDialog.Content>
      </RadixDialog.Portal>
    </RadixDialog.Root>
  );
}

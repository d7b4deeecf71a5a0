// The sidebar's search field with suggestions for the query language.
import { useEffect, useMemo, useRef, useState } from 'react';
import { Search, X } from 'lucide-react';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { applySuggestion, searchSuggestions, type SearchSuggestion } from './searchSuggestions';
import { SuggestionList } from './SuggestionList';

export function SearchField() {
  const text = useWorkspace((s) => s.searchQuery);
  const branches = useWorkspace((s) => s.branches);
  const allTags = useWorkspace((s) => s.allTags);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const focusTrigger = useWorkspace((s) => s.searchFocusTrigger);
  const [open, setOpen] = useState(false);
  const [highlighted, setHighlighted] = useState(0);
  const input = useRef<HTMLInputElement>(null);
  const box = useRef<HTMLDivElement>(null);

  const suggestions = useMemo(() => searchSuggestions(text, { branches, allTags, leafTypes }), [text, branches, allTags, leafTypes]);
  useEffect(() => setHighlighted(0), [suggestions]);

  useEffect(() => {
    if (focusTrigger === 0) return;
    input.current?.focus();
    input.current?.select();
  }, [focusTrigger]);

  useEffect(() => {
    if (!open) return;
    const onPress = (e: MouseEvent) => {
      if (!box.current?.contains(e.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [open]);

  const apply = (s: SearchSuggestion) => {
    setWorkspace({ searchQuery: applySuggestion(text, s) });
    setOpen(false);
    input.current?.focus();
  };
  const listShown = open && suggestions.length > 0;

  return (
    <div ref={box} className="relative">
      <Search size={14} className="pointer-events-none absolute left-2.5 top-1/2 -translate-y-1/2 text-gray-400" />
      <input
        ref={input}
        data-testid="search-field"
        className="w-full rounded-md border border-gray-300 bg-white py-1.5 pl-8 pr-7 text-sm text-gray-900 outline-none focus:border-blue-500 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100"
        placeholder="Search notes... (try #tag, @client, type:bug)"
        value={text}
        onFocus={() => setOpen(true)}
        onChange={(e) => {
          setWorkspace({ searchQuery: e.target.value });
          setOpen(true);
        }}
        onKeyDown={(e) => {
          if (!listShown) return;
          if (e.key === 'ArrowDown') {
            e.preventDefault();
            setHighlighted((i) => (i + 1) % suggestions.length);
          } else if (e.key === 'ArrowUp') {
            e.preventDefault();
            setHighlighted((i) => (i - 1 + suggestions.length) % suggestions.length);
          } else if (e.key === 'Enter') {
            e.preventDefault();
            apply(suggestions[Math.min(highlighted, suggestions.length - 1)]);
          } else if (e.key === 'Escape') {
            e.preventDefault();
            setOpen(false);
          }
        }}
      />
      {text && (
        <button
          type="button"
          aria-label="Clear search"
          className="absolute right-1.5 top-1/2 -translate-y-1/2 rounded p-0.5 text-gray-400 hover:bg-gray-100 hover:text-gray-700 dark:hover:bg-gray-700"
          onMouseDown={(e) => e.preventDefault()}
          onClick={() => {
            setWorkspace({ searchQuery: '' });
            setOpen(false);
            input.current?.focus();
          }}
        >
          <X size={13} />
        </button>
      )}
      {listShown && <SuggestionList suggestions={suggestions} highlighted={highlighted} onApply={apply} onHover={setHighlighted} />}
    </div>
  );
}

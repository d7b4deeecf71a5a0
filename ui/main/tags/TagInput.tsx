// The "Tags" field of the detail panel: chips, a text field and suggestions.
import { useEffect, useRef, useState } from 'react';
import { Plus, X } from 'lucide-react';
import type { Tag } from '@store/records';
import { tagSuggestions, typedTag } from './tagInputRules';

interface TagInputProps {
  tags: readonly Tag[];
  allTags: readonly Tag[];
  onChange: (tags: Tag[]) => void;
}

export function TagInput({ tags, allTags, onChange }: TagInputProps) {
  const [text, setText] = useState('');
  const [open, setOpen] = useState(false);
  const boxRef = useRef<HTMLDivElement>(null);
  const suggestions = tagSuggestions(text, allTags, tags);

  useEffect(() => {
    if (!open) return;
    const onPress = (e: MouseEvent) => {
      if (!boxRef.current?.contains(e.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [open]);

  const add = (tag: Tag | null) => {
    if (tag && !tags.some((t) => t.id === tag.id)) onChange([...tags, tag]);
    setText('');
    setOpen(false);
  };

  return (
    <div ref={boxRef} className="relative">
      <div className="flex flex-wrap items-center gap-1 rounded-md border border-gray-300 bg-white px-2 py-1.5 dark:border-gray-600 dark:bg-gray-800">
        {tags.map((tag) => (
          <span key={tag.id} className="inline-flex items-center gap-1 rounded-full bg-blue-100 px-2 py-0.5 text-xs text-blue-800 dark:bg-blue-900/50 dark:text-blue-100">
            {tag.name}
            <button type="button" aria-label={`Remove tag ${tag.name}`} className="rounded-full hover:text-red-600" onClick={() => onChange(tags.filter((t) => t.id !== tag.id))}>
              <X size={11} />
            </button>
          </span>
        ))}
        <input
          className="min-w-[80px] flex-1 bg-transparent text-sm text-gray-900 outline-none dark:text-gray-100"
          placeholder={tags.length === 0 ? 'Add tags...' : undefined}
          aria-label="Add tag"
          value={text}
          onFocus={() => setOpen(true)}
          onChange={(e) => {
            setText(e.target.value);
            setOpen(true);
          }}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && text.trim()) {
              e.preventDefault();
              add(typedTag(text, allTags, tags));
            } else if (e.key === 'Backspace' && text === '' && tags.length > 0) {
              onChange(tags.slice(0, -1));
            }
          }}
        />
        {text && (
          <button type="button" aria-label="Add tag" className="rounded p-0.5 text-gray-500 hover:bg-gray-100 dark:hover:bg-gray-700" onClick={() => add(typedTag(text, allTags, tags))}>
            <Plus size={14} />
          </button>
        )}
      </div>
      {open && suggestions.length > 0 && (
        <div className="absolute left-0 right-0 top-full z-30 mt-1 max-h-[200px] overflow-y-auto rounded-md border border-gray-200 bg-white py-1 shadow-lg dark:border-gray-700 dark:bg-gray-800">
          {suggestions.map((tag) => (
            <button
              key={tag.id}
              type="button"
              className="block w-full px-3 py-1.5 text-left text-sm text-gray-800 hover:bg-gray-100 dark:text-gray-100 dark:hover:bg-gray-700"
              onClick={() => add(tag)}
            >
              {tag.name}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

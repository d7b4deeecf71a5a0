import { ArrowDown, ArrowUp, ArrowUpDown } from 'lucide-react';
import type { SortField, SortOption } from '../filter/filterTypes';

interface SortHeaderProps {
  label: string;
  field?: SortField;
  sort: SortOption;
  onSort: (field: SortField) => void;
  /** Extra classes (a column pinned to the right edge). */
  className?: string;
}

/** A column header; sortable ones show the direction, or a faint double arrow when another column sorts. */
export function SortHeader({ label, field, sort, onSort, className = '' }: SortHeaderProps) {
  if (!field) {
    return (
      <div role="columnheader" className={`px-2 py-2 text-left ${className}`}>
        {label}
      </div>
    );
  }
  const active = sort.field === field;
  const Icon = !active ? ArrowUpDown : sort.direction === 'asc' ? ArrowUp : ArrowDown;
  return (
    <div
      role="columnheader"
      aria-sort={active ? (sort.direction === 'asc' ? 'ascending' : 'descending') : 'none'}
      className={`px-2 py-2 text-left ${className}`}
    >
      <button
        type="button"
        onClick={() => onSort(field)}
        className="inline-flex items-center gap-1 hover:text-gray-900 dark:hover:text-white"
      >
        {label}
        <Icon
          aria-hidden
          data-sort-arrow={active ? sort.direction : 'none'}
          className={`h-3.5 w-3.5 ${active ? '' : 'opacity-30'}`}
        />
      </button>
    </div>
  );
}

import type { SearchSuggestion, SuggestionKind } from './searchSuggestions';

const SYMBOL: Record<SuggestionKind, [string, string]> = {
  tag: ['#', 'text-blue-600 dark:text-blue-400'],
  client: ['@', 'text-green-600 dark:text-green-400'],
  type: ['→', 'text-purple-600 dark:text-purple-400'],
  status: ['→', 'text-orange-600 dark:text-orange-400'],
  priority: ['→', 'text-red-600 dark:text-red-400'],
  command: ['→', 'text-gray-500 dark:text-gray-400'],
};

interface SuggestionListProps {
  suggestions: SearchSuggestion[];
  highlighted: number;
  onApply: (s: SearchSuggestion) => void;
  onHover: (index: number) => void;
}

export function SuggestionList({ suggestions, highlighted, onApply, onHover }: SuggestionListProps) {
  return (
    <div
      role="listbox"
      data-testid="search-suggestions"
      className="absolute left-0 right-0 top-full z-50 mt-1 max-h-64 overflow-y-auto rounded-md border border-gray-200 bg-white py-1 shadow-lg dark:border-gray-700 dark:bg-gray-800"
    >
      {suggestions.map((s, i) => {
        const [symbol, color] = SYMBOL[s.type];
        return (
          <div
            key={`${s.type}:${s.value}`}
            role="option"
            aria-selected={i === highlighted}
            className={
              'flex cursor-pointer items-center gap-2 px-2.5 py-1.5 text-sm ' +
              (i === highlighted ? 'bg-gray-100 dark:bg-gray-700' : '')
            }
            // Keep the focus in the field.
            onMouseDown={(e) => e.preventDefault()}
            onMouseEnter={() => onHover(i)}
            onClick={() => onApply(s)}
          >
            <span className={`w-3 text-center font-semibold ${color}`}>{symbol}</span>
            <span className="min-w-0 flex-1 truncate text-gray-900 dark:text-gray-100">{s.display}</span>
            <span className="shrink-0 text-xs text-gray-500 dark:text-gray-400">{s.description}</span>
          </div>
        );
      })}
    </div>
  );
}

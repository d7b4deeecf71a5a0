// "All statuses" / "3 selected" with a "Clear" link, atop each popover section.
export function SectionCaption({ allText, count, onClear }: { allText: string; count: number; onClear: () => void }) {
  return (
    <div className="mb-2 flex items-center justify-between text-xs text-gray-500 dark:text-gray-400">
      <span>{count === 0 ? allText : `${count} selected`}</span>
      {count > 0 && (
        <button type="button" className="text-blue-600 hover:underline dark:text-blue-400" onClick={onClear}>
          Clear
        </button>
      )}
    </div>
  );
}

export function Chip({ selected, onClick, children, title }: { selected: boolean; onClick: () => void; children: React.ReactNode; title?: string }) {
  return (
    <button
      type="button"
      title={title}
      aria-pressed={selected}
      onClick={onClick}
      className={
        'inline-flex items-center gap-1.5 rounded-full border px-2.5 py-1 text-xs transition-colors ' +
        (selected
          ? 'border-blue-500 bg-blue-50 text-blue-800 dark:border-blue-400 dark:bg-blue-900/40 dark:text-blue-100'
          : 'border-gray-200 bg-white text-gray-700 hover:bg-gray-50 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-200 dark:hover:bg-gray-700')
      }
    >
      {children}
    </button>
  );
}

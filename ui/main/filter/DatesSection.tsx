import { DateRangePicker } from '@common/calendar/DateRangePicker';
import type { FilterOptions } from './filterTypes';
import { dateBounds, setDateBounds, type DateBlock } from './filterEdits';

const BLOCKS: [DateBlock, string][] = [
  ['created', 'Created'],
  ['updated', 'Updated'],
  ['followUp', 'Follow Up'],
];

export function DatesSection({ filter, onChange }: { filter: FilterOptions; onChange: (f: FilterOptions) => void }) {
  return (
    <div className="divide-y divide-gray-200 dark:divide-gray-700">
      {BLOCKS.map(([block, title]) => {
        const range = dateBounds(filter, block);
        const set = !!(range.from || range.to);
        return (
          <div key={block} className="py-2 first:pt-0">
            <div className="mb-1.5 flex items-center justify-between">
              <span className="text-xs font-semibold text-gray-700 dark:text-gray-200">{title}</span>
              {set && (
                <button type="button" className="text-xs text-blue-600 hover:underline dark:text-blue-400" onClick={() => onChange(setDateBounds(filter, block, null, null))}>
                  Clear
                </button>
              )}
            </div>
            <DateRangePicker range={range} onChange={(r) => onChange(setDateBounds(filter, block, r.from, r.to))} />
          </div>
        );
      })}
    </div>
  );
}

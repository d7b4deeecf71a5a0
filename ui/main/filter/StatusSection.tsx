import { Check } from 'lucide-react';
import { STATUS_GROUPS, statusLabel } from '@common/status';
import type { FilterOptions } from './filterTypes';
import { clearList, groupSelection, toggleGroup, toggleIn } from './filterEdits';
import { Chip, SectionCaption } from './SectionCaption';

const GROUP_DOT = { all: 'bg-blue-600', some: 'bg-blue-300', none: 'bg-gray-300 dark:bg-gray-500' } as const;

export function StatusSection({ filter, onChange }: { filter: FilterOptions; onChange: (f: FilterOptions) => void }) {
  const selected = filter.statusIds as string[];
  return (
    <div>
      <SectionCaption allText="All statuses" count={selected.length} onClear={() => onChange(clearList(filter, 'statusIds'))} />
      {STATUS_GROUPS.map((group) => {
        const state = groupSelection(filter, group);
        return (
          <div key={group.id} className="mb-3">
            <button
              type="button"
              className="mb-1.5 flex items-center gap-2 text-[11px] font-semibold uppercase tracking-wide text-gray-500 hover:text-gray-800 dark:text-gray-400 dark:hover:text-gray-100"
              onClick={() => onChange(toggleGroup(filter, group))}
            >
              <span className={`h-2 w-2 rounded-full ${GROUP_DOT[state]}`} />
              {group.label}
              {state === 'some' && <span className="font-normal normal-case text-blue-500">partial</span>}
            </button>
            <div className="flex flex-wrap gap-1.5">
              {group.statuses.map((s) => (
                <Chip key={s} selected={selected.includes(s)} onClick={() => onChange(toggleIn(filter, 'statusIds', s))}>
                  {selected.includes(s) && <Check size={12} />}
                  {statusLabel(s)}
                </Chip>
              ))}
            </div>
          </div>
        );
      })}
    </div>
  );
}

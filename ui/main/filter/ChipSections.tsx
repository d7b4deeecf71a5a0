// Type, priority and tag sections of the filter popover.
import { Check, Tag as TagIcon, X } from 'lucide-react';
import type { LeafType, Tag } from '@store/records';
import { PRIORITIES, priorityDotClass } from '@common/priority';
import type { FilterOptions } from './filterTypes';
import { clearList, toggleIn } from './filterEdits';
import { Chip, SectionCaption } from './SectionCaption';

interface SectionProps {
  filter: FilterOptions;
  onChange: (f: FilterOptions) => void;
}

export function TypeSection({ filter, onChange, leafTypes }: SectionProps & { leafTypes: readonly LeafType[] }) {
  return (
    <div>
      <SectionCaption allText="All types" count={filter.typeIds.length} onClear={() => onChange(clearList(filter, 'typeIds'))} />
      <div className="flex flex-wrap gap-1.5">
        {leafTypes.map((t) => (
          <Chip key={t.id} selected={filter.typeIds.includes(t.id)} onClick={() => onChange(toggleIn(filter, 'typeIds', t.id))}>
            <span className="h-2.5 w-2.5 rounded-full" style={{ backgroundColor: t.color }} />
            {t.name}
          </Chip>
        ))}
      </div>
    </div>
  );
}

export function PrioritySection({ filter, onChange }: SectionProps) {
  const selected = filter.priorities as string[];
  return (
    <div>
      <SectionCaption allText="All priorities" count={selected.length} onClear={() => onChange(clearList(filter, 'priorities'))} />
      <div className="flex flex-col gap-1">
        {PRIORITIES.map((p) => (
          <button
            key={p.id}
            type="button"
            aria-pressed={selected.includes(p.id)}
            onClick={() => onChange(toggleIn(filter, 'priorities', p.id))}
            className={
              'flex items-center gap-2 rounded-md px-2 py-1.5 text-left text-sm ' +
              (selected.includes(p.id)
                ? 'bg-blue-50 text-blue-800 dark:bg-blue-900/40 dark:text-blue-100'
                : 'text-gray-700 hover:bg-gray-50 dark:text-gray-200 dark:hover:bg-gray-700')
            }
          >
            <span className={`h-2.5 w-2.5 rounded-full ${priorityDotClass(p.id)}`} />
            <span className="flex-1">{p.label}</span>
            {selected.includes(p.id) && <Check size={14} />}
          </button>
        ))}
      </div>
    </div>
  );
}

export function TagSection({ filter, onChange, allTags, onAskDelete }: SectionProps & { allTags: readonly Tag[]; onAskDelete: (tag: Tag) => void }) {
  if (allTags.length === 0) return <div className="text-sm text-gray-500 dark:text-gray-400">No tags available</div>;
  return (
    <div>
      <SectionCaption allText="All tags" count={filter.tagIds.length} onClear={() => onChange(clearList(filter, 'tagIds'))} />
      <div className="flex flex-wrap gap-1.5">
        {allTags.map((tag) => (
          <span key={tag.id} className="inline-flex items-center">
            <Chip selected={filter.tagIds.includes(tag.id)} onClick={() => onChange(toggleIn(filter, 'tagIds', tag.id))}>
              <TagIcon size={11} />
              {tag.name}
            </Chip>
            <button
              type="button"
              title="Delete tag from system"
              aria-label={`Delete tag ${tag.name} from system`}
              className="-ml-1 rounded-full p-0.5 text-gray-400 hover:bg-red-50 hover:text-red-600 dark:hover:bg-red-900/40"
              onClick={() => onAskDelete(tag)}
            >
              <X size={11} />
            </button>
          </span>
        ))}
      </div>
    </div>
  );
}

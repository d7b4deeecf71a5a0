// The "Filter" button and its popover. Every click writes the whole new
// filter back at once; there is no apply step.
import { useState } from 'react';
import * as Popover from '@radix-ui/react-popover';
import * as Switch from '@radix-ui/react-switch';
import { CalendarDays, CircleDot, Filter, Flag, Layers, Tag as TagIcon, X } from 'lucide-react';
import type { LeafType, Tag } from '@store/records';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { DeleteTagDialog } from '../tags/DeleteTagDialog';
import { handleDeleteTag } from '../tags/tagActions';
import type { FilterOptions } from './filterTypes';
import { activeFilterCount, dateRangeCount } from './passesFilter';
import { clearedFilter } from './filterEdits';
import { StatusSection } from './StatusSection';
import { PrioritySection, TagSection, TypeSection } from './ChipSections';
import { DatesSection } from './DatesSection';

type SectionId = 'status' | 'type' | 'priority' | 'tags' | 'dates';

export interface FilterButtonProps {
  leafTypes?: readonly LeafType[];
  allTags?: readonly Tag[];
  filter?: FilterOptions;
  onFilterChange?: (filter: FilterOptions) => void;
  onDeleteTag?: (tagId: string) => void;
}

const setSharedFilter = (filterOptions: FilterOptions) => setWorkspace({ filterOptions });

/** Without props it edits the workspace's shared filter. */
export function FilterButton(props: FilterButtonProps) {
  const wsTypes = useWorkspace((s) => s.leafTypes);
  const wsTags = useWorkspace((s) => s.allTags);
  const wsFilter = useWorkspace((s) => s.filterOptions);
  const leafTypes = props.leafTypes ?? wsTypes;
  const allTags = props.allTags ?? wsTags;
  const filter = props.filter ?? wsFilter;
  const onChange = props.onFilterChange ?? setSharedFilter;
  const onDeleteTag = props.onDeleteTag ?? ((id: string) => void handleDeleteTag(id));

  const [open, setOpen] = useState(false);
  const [section, setSection] = useState<SectionId>('status');
  const [pendingTag, setPendingTag] = useState<Tag | null>(null);
  const active = activeFilterCount(filter);

  const tabs: [SectionId, string, React.ReactNode, number][] = [
    ['status', 'Status', <CircleDot size={14} />, filter.statusIds.length],
    ['type', 'Type', <Layers size={14} />, filter.typeIds.length],
    ['priority', 'Priority', <Flag size={14} />, filter.priorities.length],
    ['tags', 'Tags', <TagIcon size={14} />, filter.tagIds.length],
    ['dates', 'Dates', <CalendarDays size={14} />, dateRangeCount(filter)],
  ];

  return (
    <>
      <Popover.Root open={open} onOpenChange={setOpen}>
        <Popover.Trigger asChild>
          <button
            type="button"
            data-testid="filter-button"
            className={
              'inline-flex items-center gap-1.5 rounded-md border px-3 py-1.5 text-sm font-medium transition-colors ' +
              (active > 0
                ? 'border-blue-500 bg-blue-50 text-blue-700 dark:border-blue-400 dark:bg-blue-900/40 dark:text-blue-200'
                : 'border-gray-300 bg-white text-gray-700 hover:bg-gray-50 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-200 dark:hover:bg-gray-700')
            }
          >
            <Filter size={14} />
            Filter
            {active > 0 && (
              <span className="flex h-5 min-w-5 items-center justify-center rounded-full bg-blue-600 px-1 text-[11px] font-semibold text-white">
                {active}
              </span>
            )}
          </button>
        </Popover.Trigger>
        <Popover.Portal>
          <Popover.Content
            align="end"
            sideOffset={6}
            data-testid="filter-popover"
            className="z-50 w-[520px] overflow-hidden rounded-lg border border-gray-200 bg-white shadow-xl dark:border-gray-700 dark:bg-gray-800"
          >
            <div className="flex items-center justify-between border-b border-gray-200 px-4 py-2.5 dark:border-gray-700">
              <span className="flex items-center gap-2 text-sm font-semibold text-gray-900 dark:text-gray-100">
                <Filter size={14} />
                Filters
              </span>
              {active > 0 && (
                <button
                  type="button"
                  className="flex items-center gap-1 text-xs text-gray-600 hover:text-red-600 dark:text-gray-300"
                  onClick={() => onChange(clearedFilter())}
                >
                  <X size={12} />
                  Clear all
                </button>
              )}
            </div>
            <div className="flex h-[360px]">
              <div className="w-32 shrink-0 border-r border-gray-200 bg-gray-50 py-1 dark:border-gray-700 dark:bg-gray-900/40">
                {tabs.map(([id, label, icon, count]) => (
                  <button
                    key={id}
                    type="button"
                    role="tab"
                    aria-selected={section === id}
                    onClick={() => setSection(id)}
                    className={
                      'flex w-full items-center gap-2 px-3 py-2 text-left text-sm ' +
                      (section === id
                        ? 'bg-white font-medium text-blue-700 dark:bg-gray-800 dark:text-blue-300'
                        : 'text-gray-600 hover:bg-gray-100 dark:text-gray-300 dark:hover:bg-gray-800')
                    }
                  >
                    {icon}
                    <span className="flex-1">{label}</span>
                    {count > 0 && <span className="rounded-full bg-blue-100 px-1.5 text-[10px] font-semibold text-blue-700 dark:bg-blue-900 dark:text-blue-200">{count}</span>}
                  </button>
                ))}
              </div>
              <div className="flex-1 overflow-y-auto p-3">
                {section === 'status' && <StatusSection filter={filter} onChange={onChange} />}
                {section === 'type' && <TypeSection filter={filter} onChange={onChange} leafTypes={leafTypes} />}
                {section === 'priority' && <PrioritySection filter={filter} onChange={onChange} />}
                {section === 'tags' && <TagSection filter={filter} onChange={onChange} allTags={allTags} onAskDelete={setPendingTag} />}
                {section === 'dates' && <DatesSection filter={filter} onChange={onChange} />}
              </div>
            </div>
            <label className="flex cursor-pointer items-center gap-2 border-t border-gray-200 px-4 py-2.5 text-sm text-gray-700 dark:border-gray-700 dark:text-gray-200">
              <Switch.Root
                checked={filter.hideCompleted}
                onCheckedChange={() => onChange({ ...filter, hideCompleted: !filter.hideCompleted })}
                className="relative h-5 w-9 rounded-full bg-gray-300 transition-colors data-[state=checked]:bg-blue-600 dark:bg-gray-600"
              >
                <Switch.Thumb className="block h-4 w-4 translate-x-0.5 rounded-full bg-white shadow transition-transform data-[state=checked]:translate-x-[18px]" />
              </Switch.Root>
              Hide completed
            </label>
          </Popover.Content>
        </Popover.Portal>
      </Popover.Root>
      <DeleteTagDialog
        tag={pendingTag}
        onCancel={() => setPendingTag(null)}
        onConfirm={(id) => {
          setPendingTag(null);
          onDeleteTag(id);
        }}
      />
    </>
  );
}


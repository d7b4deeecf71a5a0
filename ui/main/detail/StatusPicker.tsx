// Searchable status list in a pop-up.
import { Fragment, useState } from 'react';
import * as Popover from '@radix-ui/react-popover';
import { Check, ChevronDown, Search } from 'lucide-react';
import { groupDotClass, statusLabel } from '@common/status';
import { StatusPill } from '../leafs/LeafPills';
import { listedStatusGroups } from './statusPickerRules';

export function StatusPicker({ status, onChange }: { status: string; onChange: (status: string) => void }) {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState('');
  const groups = listedStatusGroups(search);
  return (
    <Popover.Root
      open={open}
      onOpenChange={(o) => {
        setOpen(o);
        if (!o) setSearch('');
      }}
    >
      <Popover.Trigger asChild>
        <button
          type="button"
          data-testid="status-picker"
          className="flex w-full items-center justify-between rounded-md border border-gray-300 bg-white px-2 py-1.5 dark:border-gray-600 dark:bg-gray-800"
        >
          <StatusPill status={status} />
          <ChevronDown size={14} className="text-gray-500" />
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          align="start"
          sideOffset={4}
          className="z-50 w-[220px] rounded-lg border border-gray-200 bg-white shadow-xl dark:border-gray-700 dark:bg-gray-800"
        >
          <div className="flex items-center gap-2 border-b border-gray-200 px-2 py-1.5 dark:border-gray-700">
            <Search size={14} className="text-gray-400" />
            <input
              autoFocus
              className="w-full bg-transparent text-sm text-gray-900 outline-none dark:text-gray-100"
              placeholder="Search status..."
              value={search}
              onChange={(e) => setSearch(e.target.value)}
            />
          </div>
          <div className="max-h-[300px] overflow-y-auto py-1" role="listbox">
            {groups.length === 0 && <div className="px-3 py-2 text-sm text-gray-500 dark:text-gray-400">No status found.</div>}
            {groups.map(({ group, statuses }, i) => (
              <Fragment key={group.id}>
                {i > 0 && <div className="my-1 h-px bg-gray-200 dark:bg-gray-700" />}
                <div className="px-3 pb-0.5 pt-1 text-[11px] font-medium text-gray-500 dark:text-gray-400">{group.label}</div>
                {statuses.map((s) => (
                  <button
                    key={s}
                    type="button"
                    role="option"
                    aria-selected={s === status}
                    className={
                      'flex w-full items-center gap-2 px-3 py-1.5 text-left text-sm text-gray-800 hover:bg-gray-100 dark:text-gray-100 dark:hover:bg-gray-700 ' +
                      (s === status ? 'bg-gray-100 dark:bg-gray-700' : '')
                    }
                    onClick={() => {
                      setOpen(false);
                      setSearch('');
                      onChange(s);
                    }}
                  >
                    <span className={`h-2 w-2 rounded-full ${groupDotClass(group.id)}`} />
                    <span className="flex-1">{statusLabel(s)}</span>
                    {s === status && <Check size={14} />}
                  </button>
                ))}
              </Fragment>
            ))}
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

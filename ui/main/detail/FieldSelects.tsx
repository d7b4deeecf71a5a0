// Drop-down lists for a leaf's type and priority.
import * as Select from '@radix-ui/react-select';
import { ChevronDown } from 'lucide-react';
import type { LeafType } from '@store/records';
import { PRIORITIES } from '@common/priority';
import { LeafTypeSelect, SELECT_CONTENT as CONTENT, SELECT_ITEM as ITEM } from '@common/ui/LeafTypeSelect';
import { PriorityPill } from '../leafs/LeafPills';

const TRIGGER =
  'flex w-full items-center justify-between gap-2 rounded-md border border-gray-300 bg-white px-2 py-1.5 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100 data-[placeholder]:text-gray-500';

export function TypeSelect(props: { typeId: string; leafTypes: readonly LeafType[]; onChange: (id: string) => void }) {
  return <LeafTypeSelect {...props} placeholder="Select a type" triggerClassName={TRIGGER} />;
}

export function PrioritySelect({ priority, onChange }: { priority: string; onChange: (id: string) => void }) {
  const known = PRIORITIES.some((p) => p.id === priority);
  return (
    <Select.Root value={known ? priority : undefined} onValueChange={onChange}>
      <Select.Trigger className={TRIGGER} aria-label="Priority">
        <Select.Value placeholder="Select priority" />
        <ChevronDown size={14} className="text-gray-500" />
      </Select.Trigger>
      <Select.Portal>
        <Select.Content className={CONTENT} position="popper" sideOffset={4}>
          <Select.Viewport className="p-1">
            {PRIORITIES.map((p) => (
              <Select.Item key={p.id} value={p.id} className={ITEM}>
                <Select.ItemText>
                  <PriorityPill priority={p.id} />
                </Select.ItemText>
              </Select.Item>
            ))}
          </Select.Viewport>
        </Select.Content>
      </Select.Portal>
    </Select.Root>
  );
}

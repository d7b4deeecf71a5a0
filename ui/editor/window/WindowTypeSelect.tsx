// The editor window's type control: a dot in each type's colour and its name.
import * as Select from '@radix-ui/react-select';
import { ChevronDown } from 'lucide-react';
import type { LeafType } from '@store/records';

const TRIGGER =
  'flex min-w-[9rem] items-center justify-between gap-2 rounded-md border border-gray-300 bg-white/70 px-2 py-1.5 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-800/70 dark:text-gray-100 data-[placeholder]:text-gray-500';
const CONTENT = 'z-50 overflow-hidden rounded-md border border-gray-200 bg-white shadow-lg dark:border-gray-700 dark:bg-gray-800';
const ITEM =
  'flex cursor-default select-none items-center gap-2 rounded px-2 py-1.5 text-sm text-gray-800 outline-none data-[highlighted]:bg-gray-100 dark:text-gray-100 dark:data-[highlighted]:bg-gray-700';

export function WindowTypeSelect({
  typeId,
  leafTypes,
  onChange,
}: {
  typeId: string;
  leafTypes: readonly LeafType[];
  onChange: (id: string) => void;
}) {
  const known = leafTypes.some((t) => t.id === typeId);
  return (
    <Select.Root value={known ? typeId : undefined} onValueChange={onChange}>
      <Select.Trigger className={TRIGGER} aria-label="Type">
        <Select.Value placeholder="Select type" />
        <ChevronDown size={14} className="text-gray-500" />
      </Select.Trigger>
      <Select.Portal>
        <Select.Content className={CONTENT} position="popper" sideOffset={4}>
          <Select.Viewport className="p-1">
            {leafTypes.map((t) => (
              <Select.Item key={t.id} value={t.id} className={ITEM}>
                <span className="h-2.5 w-2.5 shrink-0 rounded-full" style={{ backgroundColor: t.color }} />
                <Select.ItemText>{t.name}</Select.ItemText>
              </Select.Item>
            ))}
          </Select.Viewport>
        </Select.Content>
      </Select.Portal>
    </Select.Root>
  );
}

// A drop-down of leaf types: a dot in each type's colour and its name. A leaf
// whose type no longer exists shows the placeholder instead of a stale name.
import * as Select from '@radix-ui/react-select';
import { ChevronDown } from 'lucide-react';
import type { LeafType } from '@store/records';

export const SELECT_CONTENT =
  'z-50 overflow-hidden rounded-md border border-gray-200 bg-white shadow-lg dark:border-gray-700 dark:bg-gray-800';
export const SELECT_ITEM =
  'flex cursor-default select-none items-center gap-2 rounded px-2 py-1.5 text-sm text-gray-800 outline-none data-[highlighted]:bg-gray-100 dark:text-gray-100 dark:data-[highlighted]:bg-gray-700';

export function LeafTypeSelect({
  typeId,
  leafTypes,
  onChange,
  placeholder,
  triggerClassName,
}: {
  typeId: string;
  leafTypes: readonly LeafType[];
  onChange: (id: string) => void;
  placeholder: string;
  triggerClassName: string;
}) {
  const known = leafTypes.some((t) => t.id === typeId);
  return (
    <Select.Root value={known ? typeId : undefined} onValueChange={onChange}>
      <Select.Trigger className={triggerClassName} aria-label="Type">
        <Select.Value placeholder={placeholder} />
        <ChevronDown size={14} className="text-gray-500" />
      </Select.Trigger>
      <Select.Portal>
        <Select.Content className={SELECT_CONTENT} position="popper" sideOffset={4}>
          <Select.Viewport className="p-1">
            {leafTypes.map((t) => (
              <Select.Item key={t.id} value={t.id} className={SELECT_ITEM}>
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

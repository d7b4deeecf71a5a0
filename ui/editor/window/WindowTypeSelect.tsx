// The editor window's type control.
import type { LeafType } from '@store/records';
import { LeafTypeSelect } from '@common/ui/LeafTypeSelect';

const TRIGGER =
  'flex min-w-[9rem] items-center justify-between gap-2 rounded-md border border-gray-300 bg-white/70 px-2 py-1.5 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-800/70 dark:text-gray-100 data-[placeholder]:text-gray-500';

export function WindowTypeSelect(props: { typeId: string; leafTypes: readonly LeafType[]; onChange: (id: string) => void }) {
  return <LeafTypeSelect {...props} placeholder="Select type" triggerClassName={TRIGGER} />;
}

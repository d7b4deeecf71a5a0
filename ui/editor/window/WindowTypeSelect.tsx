// The editor window's type control.
import type { LeafType } from '@store/records';
import { LeafTypeSelect } from '@common/ui/LeafTypeSelect';
import { TYPE_PLACEHOLDER, TYPE_TRIGGER_CLASS } from './windowStyle';

export function WindowTypeSelect(props: { typeId: string; leafTypes: readonly LeafType[]; onChange: (id: string) => void }) {
  return <LeafTypeSelect {...props} placeholder={TYPE_PLACEHOLDER} triggerClassName={TYPE_TRIGGER_CLASS} />;
}

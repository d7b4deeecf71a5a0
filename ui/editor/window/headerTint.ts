import type { LeafType } from '@store/records';
import { TINT, typeColor, withAlpha } from '@common/colors';

/** The editor head: the type colour at alpha "35", "15" at the middle, transparent at the right. */
export function editorHeaderTint(leafTypes: readonly LeafType[], typeId: string): string {
  const color = typeColor(leafTypes, typeId);
  return `linear-gradient(to right, ${withAlpha(color, TINT.editorHeaderFrom)} 0%, ${withAlpha(color, TINT.editorHeaderTo)} 50%, transparent 100%)`;
}

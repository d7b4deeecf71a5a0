// Placeholder until the detail panel lands; the leaf views already give it its place.
import type { Leaf } from '@store/records';

export interface LeafDetailPanelProps {
  leaf: Leaf;
  /** "branch": head band with ": Details", × hides the panel; "allLeafs": title alone, × clears that view's selection. */
  variant: 'branch' | 'allLeafs';
  onClose: () => void;
  /** Called after the panel deleted its leaf. */
  onDeleted?: (id: string) => void;
}

export function LeafDetailPanel(_props: LeafDetailPanelProps) {
  return null;
}

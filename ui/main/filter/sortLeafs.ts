// Table sort. Rows are leafs, optionally carrying the name of their branch
// (All Leafs sorts by it; the branch view leaves it out):
//
//   type SortableRow = Leaf & { branchName?: string }
//
// The sort is stable, so rows that compare equal keep the input order (the
// branch's leaf order, or sidebar order then leaf order in All Leafs).
import type { Leaf, LeafType } from '@store/records';
import { priorityRank } from '@common/priority';
import type { SortField, SortOption } from './filterTypes';

export type SortableRow = Leaf & { branchName?: string };

const collator = new Intl.Collator(undefined, { sensitivity: 'variant' });

function compareBy<T extends SortableRow>(field: SortField, leafTypes: readonly LeafType[]): (a: T, b: T) => number {
  switch (field) {
    case 'title':
      return (a, b) => collator.compare(a.title, b.title);
    case 'branch':
      return (a, b) => collator.compare(a.branchName ?? '', b.branchName ?? '');
    case 'type': {
      const names = new Map(leafTypes.map((t) => [t.id, t.name]));
      return (a, b) => collator.compare(names.get(a.typeId) ?? '', names.get(b.typeId) ?? '');
    }
    case 'priority':
      return (a, b) => priorityRank(a.priority) - priorityRank(b.priority);
    case 'status':
      return (a, b) => collator.compare(a.status, b.status);
    case 'updated':
      return (a, b) => a.updatedAt.getTime() - b.updatedAt.getTime();
    default:
      return () => 0;
  }
}

export function sortLeafs<T extends SortableRow>(rows: readonly T[], sort: SortOption, leafTypes: readonly LeafType[]): T[] {
  const compare = compareBy<T>(sort.field, leafTypes);
  const sign = sort.direction === 'desc' ? -1 : 1;
  return [...rows].sort((a, b) => sign * compare(a, b));
}

/** A header click: the same field flips the direction, another field sorts ascending. */
export function nextSort(current: SortOption, field: SortField): SortOption {
  if (current.field === field) return { field, direction: current.direction === 'asc' ? 'desc' : 'asc' };
  return { field, direction: 'asc' };
}

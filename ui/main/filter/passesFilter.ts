// The table filter. Date bounds are exclusive on both sides: the calendar
// hands out days at 00:00 local time, so a range "A to B" keeps moments after
// the start of A and before the start of B.
import type { Leaf } from '@store/records';
import type { FilterOptions } from './filterTypes';

function within(value: Date, after: Date | null, before: Date | null): boolean {
  const t = value.getTime();
  if (after && !(t > after.getTime())) return false;
  if (before && !(t < before.getTime())) return false;
  return true;
}

/** Status, type, priority and "Hide completed"; shared with the dashboard, whose tag and date rules differ. */
export function passesFieldFilter(leaf: Leaf, filter: FilterOptions): boolean {
  if (filter.hideCompleted && leaf.status === 'complete') return false;
  if (filter.statusIds.length > 0 && !(filter.statusIds as string[]).includes(leaf.status)) return false;
  if (filter.typeIds.length > 0 && !filter.typeIds.includes(leaf.typeId)) return false;
  if (filter.priorities.length > 0 && !(filter.priorities as string[]).includes(leaf.priority)) return false;
  return true;
}

export function passesFilter(leaf: Leaf, filter: FilterOptions): boolean {
  if (!passesFieldFilter(leaf, filter)) return false;
  if (filter.tagIds.length > 0 && !leaf.tags.some((t) => filter.tagIds.includes(t.id))) return false;
  if (!within(leaf.createdAt, filter.createdAfter, filter.createdBefore)) return false;
  if (!within(leaf.updatedAt, filter.updatedAfter, filter.updatedBefore)) return false;
  if (filter.followUpAfter || filter.followUpBefore) {
    if (!leaf.followUpDate) return false;
    if (!within(leaf.followUpDate, filter.followUpAfter, filter.followUpBefore)) return false;
  }
  return true;
}

/** Number of date ranges set (0 to 3); a range counts once a bound of it is set. */
export function dateRangeCount(filter: FilterOptions): number {
  let n = 0;
  if (filter.createdAfter || filter.createdBefore) n++;
  if (filter.updatedAfter || filter.updatedBefore) n++;
  if (filter.followUpAfter || filter.followUpBefore) n++;
  return n;
}

/** The figure on the "Filter" button's badge. */
export function activeFilterCount(filter: FilterOptions): number {
  return (
    filter.statusIds.length +
    filter.typeIds.length +
    filter.priorities.length +
    filter.tagIds.length +
    dateRangeCount(filter) +
    (filter.hideCompleted ? 1 : 0)
  );
}

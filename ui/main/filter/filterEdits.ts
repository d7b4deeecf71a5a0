// Pure edits of a FilterOptions, one per click in the filter popover.
import type { StatusGroup } from '@common/status';
import { EMPTY_FILTER, type FilterOptions } from './filterTypes';

type ListKey = 'statusIds' | 'typeIds' | 'tagIds' | 'priorities';
export type DateBlock = 'created' | 'updated' | 'followUp';

export function toggleIn(filter: FilterOptions, key: ListKey, id: string): FilterOptions {
  const list = filter[key] as string[];
  const next = list.includes(id) ? list.filter((x) => x !== id) : [...list, id];
  return { ...filter, [key]: next };
}

export function clearList(filter: FilterOptions, key: ListKey): FilterOptions {
  return { ...filter, [key]: [] };
}

export type GroupSelection = 'all' | 'some' | 'none';

export function groupSelection(filter: FilterOptions, group: StatusGroup): GroupSelection {
  const selected = group.statuses.filter((s) => (filter.statusIds as string[]).includes(s)).length;
  if (selected === 0) return 'none';
  return selected === group.statuses.length ? 'all' : 'some';
}

/** A click on a group line: select the whole group unless it is all selected, then remove it. */
export function toggleGroup(filter: FilterOptions, group: StatusGroup): FilterOptions {
  const ids = filter.statusIds as string[];
  const members = group.statuses as readonly string[];
  if (groupSelection(filter, group) === 'all') {
    return { ...filter, statusIds: ids.filter((s) => !members.includes(s)) };
  }
  return { ...filter, statusIds: [...ids, ...members.filter((s) => !ids.includes(s))] };
}

const BOUNDS: Record<DateBlock, [keyof FilterOptions, keyof FilterOptions]> = {
  created: ['createdAfter', 'createdBefore'],
  updated: ['updatedAfter', 'updatedBefore'],
  followUp: ['followUpAfter', 'followUpBefore'],
};

export function dateBounds(filter: FilterOptions, block: DateBlock): { from: Date | null; to: Date | null } {
  const [after, before] = BOUNDS[block];
  return { from: filter[after] as Date | null, to: filter[before] as Date | null };
}

export function setDateBounds(filter: FilterOptions, block: DateBlock, from: Date | null, to: Date | null): FilterOptions {
  const [after, before] = BOUNDS[block];
  return { ...filter, [after]: from, [before]: to };
}

/** "Clear all": every list empty, every date none, "Hide completed" off. */
export function clearedFilter(): FilterOptions {
  return { ...EMPTY_FILTER, statusIds: [], typeIds: [], tagIds: [], priorities: [] };
}

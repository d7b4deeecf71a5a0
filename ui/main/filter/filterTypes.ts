// The shared leaf filter and the table sort.
import type { PriorityId, StatusId } from '@store/records';

export interface FilterOptions {
  statusIds: StatusId[] | string[];
  typeIds: string[];
  tagIds: string[];
  priorities: PriorityId[] | string[];
  createdAfter: Date | null;
  createdBefore: Date | null;
  updatedAfter: Date | null;
  updatedBefore: Date | null;
  followUpAfter: Date | null;
  followUpBefore: Date | null;
  hideCompleted: boolean;
}

export type SortField = 'title' | 'branch' | 'type' | 'priority' | 'status' | 'updated';
export type SortDirection = 'asc' | 'desc';

export interface SortOption {
  field: SortField;
  direction: SortDirection;
}

export const EMPTY_FILTER: FilterOptions = Object.freeze({
  statusIds: [],
  typeIds: [],
  tagIds: [],
  priorities: [],
  createdAfter: null,
  createdBefore: null,
  updatedAfter: null,
  updatedBefore: null,
  followUpAfter: null,
  followUpBefore: null,
  hideCompleted: false,
}) as FilterOptions;

export const DEFAULT_SORT: SortOption = Object.freeze({ field: 'updated', direction: 'desc' }) as SortOption;

// Priorities in ascending order, their labels and pill colours.
import { PRIORITY_IDS, type PriorityId } from '@store/records';

export { PRIORITY_IDS, type PriorityId };

export interface PriorityInfo {
  id: PriorityId;
  label: string;
}

export const PRIORITIES: readonly PriorityInfo[] = [
  { id: 'none', label: 'None' },
  { id: 'low', label: 'Low' },
  { id: 'medium', label: 'Medium' },
  { id: 'high', label: 'High' },
  { id: 'priority', label: 'Priority' },
];

export function priorityLabel(id: string): string {
  return PRIORITIES.find((p) => p.id === id)?.label ?? id;
}

/** 0 ("none") to 4 ("priority"); -1 for anything else. */
export function priorityRank(id: string): number {
  return (PRIORITY_IDS as readonly string[]).indexOf(id);
}

/** Tables show "-" instead of a pill for these. */
export function isNoPriority(id: string | null | undefined): boolean {
  return !id || id === 'none';
}

const PILL: Record<PriorityId, string> = {
  none: 'bg-gray-100 text-gray-700 dark:bg-gray-700/60 dark:text-gray-200',
  low: 'bg-blue-100 text-blue-800 dark:bg-blue-900/50 dark:text-blue-200',
  medium: 'bg-yellow-100 text-yellow-800 dark:bg-yellow-900/50 dark:text-yellow-200',
  high: 'bg-orange-100 text-orange-800 dark:bg-orange-900/50 dark:text-orange-200',
  priority: 'bg-red-100 text-red-800 dark:bg-red-900/50 dark:text-red-200',
};

const DOT: Record<PriorityId, string> = {
  none: 'bg-gray-400',
  low: 'bg-blue-500',
  medium: 'bg-yellow-500',
  high: 'bg-orange-500',
  priority: 'bg-red-500',
};

export function priorityPillClass(id: string): string {
  return PILL[(priorityRank(id) >= 0 ? id : 'none') as PriorityId];
}

export function priorityDotClass(id: string): string {
  return DOT[(priorityRank(id) >= 0 ? id : 'none') as PriorityId];
}

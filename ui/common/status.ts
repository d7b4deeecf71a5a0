// Status catalogue for display: labels, groups and how a status pill is
// coloured. The statuses themselves and their order live in the store.
import { STATUS_IDS, type StatusId } from '@store/records';

export { STATUS_IDS };

export type CatalogueStatus = StatusId;

export type StatusGroupId = 'idea' | 'pending' | 'in-progress' | 'paused' | 'done';

/** The colour a pill takes; "none" is drawn grey although it belongs to the pending group. */
export type StatusColorGroup = StatusGroupId | 'none';

export interface StatusGroup {
  id: StatusGroupId;
  label: string;
  statuses: CatalogueStatus[];
}

export const STATUS_GROUPS: readonly StatusGroup[] = [
  { id: 'idea', label: 'Idea', statuses: ['proposed', 'mention'] },
  { id: 'pending', label: 'Pending', statuses: ['none', 'backlog', 'planned', 'ready'] },
  { id: 'in-progress', label: 'In Progress', statuses: ['development', 'review', 'testing', 'assigned'] },
  { id: 'paused', label: 'Paused', statuses: ['blocked', 'on-hold'] },
  { id: 'done', label: 'Done', statuses: ['complete'] },
];

/** "on-hold" -> "On Hold"; works for ids outside the catalogue ("todo" -> "Todo"). */
export function statusLabel(id: string): string {
  return String(id ?? '')
    .split('-')
    .map((part) => (part ? part.charAt(0).toUpperCase() + part.slice(1) : part))
    .join(' ');
}

/** The colour group of a status pill. Unknown ids fall into "pending". */
export function statusGroup(id: string): StatusColorGroup {
  switch (id) {
    case 'proposed':
    case 'mention':
      return 'idea';
    case 'none':
      return 'none';
    case 'development':
    case 'review':
    case 'testing':
    case 'assigned':
      return 'in-progress';
    case 'blocked':
    case 'on-hold':
      return 'paused';
    case 'complete':
      return 'done';
    default:
      return 'pending';
  }
}

/** Catalogue group (for lists grouped by status); "none" is a pending status here. */
export function catalogueGroupOf(id: string): StatusGroupId | null {
  return STATUS_GROUPS.find((g) => (g.statuses as readonly string[]).includes(id))?.id ?? null;
}

// Literal class names so the style scanner sees every one of them.
const PILL: Record<StatusColorGroup, string> = {
  idea: 'bg-blue-100 text-blue-800 dark:bg-blue-900/50 dark:text-blue-200',
  none: 'bg-gray-100 text-gray-700 dark:bg-gray-700/60 dark:text-gray-200',
  pending: 'bg-yellow-100 text-yellow-800 dark:bg-yellow-900/50 dark:text-yellow-200',
  'in-progress': 'bg-cyan-100 text-cyan-800 dark:bg-cyan-900/50 dark:text-cyan-200',
  paused: 'bg-red-100 text-red-800 dark:bg-red-900/50 dark:text-red-200',
  done: 'bg-green-100 text-green-800 dark:bg-green-900/50 dark:text-green-200',
};

const DOT: Record<StatusColorGroup, string> = {
  idea: 'bg-blue-500',
  none: 'bg-gray-400',
  pending: 'bg-yellow-500',
  'in-progress': 'bg-cyan-500',
  paused: 'bg-red-500',
  done: 'bg-green-500',
};

export function statusPillClass(id: string): string {
  return PILL[statusGroup(id)];
}

export function statusDotClass(id: string): string {
  return DOT[statusGroup(id)];
}

/** Dot colour of a whole catalogue group (pending draws yellow, not grey). */
export function groupDotClass(group: StatusGroupId): string {
  return DOT[group];
}

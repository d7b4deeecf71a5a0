// Which groups and statuses the status picker lists for a search text.
import { STATUS_GROUPS, statusLabel, type StatusGroup } from '@common/status';

export interface ListedGroup {
  group: StatusGroup;
  statuses: string[];
}

export function listedStatusGroups(search: string): ListedGroup[] {
  const needle = search.toLowerCase();
  if (!needle) return STATUS_GROUPS.map((group) => ({ group, statuses: [...group.statuses] }));
  const out: ListedGroup[] = [];
  for (const group of STATUS_GROUPS) {
    const considered = group.label.toLowerCase().includes(needle) || group.statuses.some((s) => statusLabel(s).toLowerCase().includes(needle));
    if (!considered) continue;
    const statuses = group.statuses.filter((s) => statusLabel(s).toLowerCase().includes(needle));
    if (statuses.length > 0) out.push({ group, statuses });
  }
  return out;
}

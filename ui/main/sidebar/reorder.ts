import type { Branch } from '@store/records';

/** The list after moving the branch `activeId` to the place of `overId`; null when nothing moves. */
export function reorderedBranches(branches: Branch[], activeId: string, overId: string | null): Branch[] | null {
  if (!overId || activeId === overId) return null;
  const from = branches.findIndex((b) => b.id === activeId);
  const to = branches.findIndex((b) => b.id === overId);
  if (from < 0 || to < 0) return null;
  const next = branches.slice();
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  return next;
}

// How branches are ordered in the sidebar: the order lives in the
// configuration record, the database returns rows in insertion order.
import type { Branch } from './records';

/** Branches named by `order` first (unknown ids dropped), then the rest in database order. */
export function orderByConfig(branches: Branch[], order: readonly string[] | null | undefined): Branch[] {
  if (!order || order.length === 0) return branches;
  const byId = new Map(branches.map((b) => [b.id, b]));
  const placed = new Set<string>();
  const result: Branch[] = [];
  for (const id of order) {
    const branch = byId.get(id);
    if (branch && !placed.has(id)) {
      result.push(branch);
      placed.add(id);
    }
  }
  for (const b of branches) if (!placed.has(b.id)) result.push(b);
  return result;
}

/** After a reload: the current sidebar order with fresh versions, gone ones dropped, new ones appended. */
export function mergeKeepingOrder(current: Branch[], fresh: Branch[]): Branch[] {
  return orderByConfig(
    fresh,
    current.map((b) => b.id),
  );
}

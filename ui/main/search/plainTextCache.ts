// Lower-case plain text of each leaf's notes, kept until the notes change, so
// a keystroke in the search field does not parse every document again.
import type { Leaf } from '@store/records';
import { extractPlainText } from './extractPlainText';

interface Entry {
  notes: string;
  lower: string;
}

const cache = new Map<string, Entry>();

export function lowerPlainText(leaf: Leaf): string {
  const hit = cache.get(leaf.id);
  // Same text object in the usual case (the leaf was not saved), so this is cheap.
  if (hit && hit.notes === leaf.notes) return hit.lower;
  const lower = extractPlainText(leaf.notes).toLowerCase();
  cache.set(leaf.id, { notes: leaf.notes, lower });
  return lower;
}

/** Drops entries of leafs that no longer exist (after a reload or deletions). */
export function prunePlainTextCache(liveIds: ReadonlySet<string>): void {
  for (const id of cache.keys()) if (!liveIds.has(id)) cache.delete(id);
}

// Leafs known not to contain a text. A leaf that lacks "bud" cannot contain
// "budget", so while the user types (or deletes back to a text searched
// before) most leafs are ruled out without reading their text again. Leaf
// records are replaced, never changed in place, so a record object stays a
// valid key for as long as it exists.
import type { Leaf } from '@store/records';

const KEEP = 64;
const misses = new Map<string, WeakSet<Leaf>>();

/** The recorded misses of the longest searched text inside `text`, if any. */
export function knownMisses(text: string): WeakSet<Leaf> | null {
  let best: string | null = null;
  for (const t of misses.keys()) if (text.includes(t) && (best === null || t.length > best.length)) best = t;
  return best === null ? null : misses.get(best)!;
}

/** A fresh set for `text`, replacing an older one; the oldest texts are forgotten. */
export function recordMisses(text: string): WeakSet<Leaf> {
  misses.delete(text);
  const set = new WeakSet<Leaf>();
  misses.set(text, set);
  if (misses.size > KEEP) misses.delete(misses.keys().next().value!);
  return set;
}

/**
 * Where the previous text was first found in each leaf's title, notes and
 * comments (-1: not there). When the new text extends it, a field without the
 * old text cannot hold the new one, and the new text, if present, first
 * occurs at or after the old one's first position, most often right there.
 */
export type FieldPositions = number[];
let lastPositions: { text: string; at: WeakMap<Leaf, FieldPositions> } | null = null;

export function fieldPositions(text: string): { before: WeakMap<Leaf, FieldPositions> | null; now: WeakMap<Leaf, FieldPositions> } {
  const before = lastPositions && text.startsWith(lastPositions.text) ? lastPositions.at : null;
  const now = new WeakMap<Leaf, FieldPositions>();
  lastPositions = { text, at: now };
  return { before, now };
}

/** Forgets every remembered miss and position: the texts they came from changed. */
export function forgetTextMemos(): void {
  misses.clear();
  lastPositions = null;
}

/** First position of `text` in `hay`, helped by the first position of a text it extends. */
export function findFrom(hay: string, text: string, previous: number | undefined): number {
  if (previous === undefined) return hay.indexOf(text);
  if (previous < 0) return -1;
  return hay.startsWith(text, previous) ? previous : hay.indexOf(text, previous + 1);
}

// Lower-case texts of each leaf as the search compares them, kept until the
// leaf's notes extract (or title, or comments) change, so a keystroke in the
// search field does not lower-case every text again. Keyed by leaf id and
// checked against the extract itself, so a reload that brings back an equal
// extract keeps the entry. The lower case of the extract and of the comments
// is the one the extracts index holds, not a copy.
import type { Leaf } from '@store/records';
import { lowerCommentTexts, lowerNoteText } from './noteTextIndex';

interface Entry {
  title: string;
  titleLower: string;
  lower: string;
  commentsLower: readonly string[];
}

const cache = new Map<string, Entry>();

/** All lower-case texts of a leaf at once. */
export function leafTexts(leaf: Leaf): { titleLower: string; lower: string; commentsLower: readonly string[] } {
  return entryFor(leaf);
}

function entryFor(leaf: Leaf): Entry {
  let hit = cache.get(leaf.id);
  const lower = lowerNoteText(leaf);
  if (!hit || hit.lower !== lower) {
    hit = { title: leaf.title, titleLower: leaf.title.toLowerCase(), lower, commentsLower: lowerCommentTexts(leaf) };
    cache.set(leaf.id, hit);
  }
  if (hit.title !== leaf.title) {
    hit.title = leaf.title;
    hit.titleLower = leaf.title.toLowerCase();
  }
  hit.commentsLower = lowerCommentTexts(leaf);
  return hit;
}

export function lowerTitle(leaf: Leaf): string {
  return entryFor(leaf).titleLower;
}

export function lowerPlainText(leaf: Leaf): string {
  return entryFor(leaf).lower;
}

/** Drops entries of leafs that no longer exist (after a reload or deletions). */
export function prunePlainTextCache(liveIds: ReadonlySet<string>): void {
  for (const id of cache.keys()) if (!liveIds.has(id)) cache.delete(id);
}

export function plainTextCacheSize(): number {
  return cache.size;
}

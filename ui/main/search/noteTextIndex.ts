// The plain-text extracts of the leafs' notes, and the texts of their
// comments, that the search matches against. The workspace holds neither
// bodies nor threads; these texts come from the database the first time a
// search needs them, and afterwards only for the leafs whose record no
// longer matches what was read (updated time, number of comments).
// Each text is held folded (lower case plus where the text differs): one
// copy, not the text and its lower case side by side.
import type { Leaf } from '@store/records';
import { readNoteTexts, type NoteText } from '@store/repository';
import { foldText, unfoldText, type FoldedText } from './foldedText';

/**
 * With what the leaf's record said when it was read (the updated time as a
 * number, so a freshness check needs no date text per leaf).
 */
type Held = FoldedText & {
  time: number;
  comments: FoldedText[];
  /** The comments' lower case, in order: what the search scans. */
  commentsLower: string[];
};
const NO_TEXTS: readonly string[] = [];
const texts = new Map<string, Held>();
let loadedAll = false;
let running: Promise<void> | null = null;
let version = 0;
const listeners = new Set<() => void>();

/** The extract of this leaf ("" until it is known), as shown in a result. */
export function noteText(leaf: Leaf): string {
  const held = texts.get(leaf.id);
  return held ? unfoldText(held) : '';
}

/** The extract in lower case, as the search compares it ("" until it is known). */
export function lowerNoteText(leaf: Leaf): string {
  return texts.get(leaf.id)?.lower ?? '';
}

/** The texts of the leaf's comments in the thread's order (none until they are known), as shown in a result. */
export function commentTexts(leaf: Leaf): string[] {
  return texts.get(leaf.id)?.comments.map(unfoldText) ?? [];
}

/** The same in lower case, as the search compares them; the same list until the texts change. */
export function lowerCommentTexts(leaf: Leaf): readonly string[] {
  return texts.get(leaf.id)?.commentsLower ?? NO_TEXTS;
}

/** Raised whenever extracts arrive, so a search shown runs again. */
export function noteTextsVersion(): number {
  return version;
}

export function subscribeNoteTexts(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function changed(): void {
  // The search's index (and what it learnt about its texts) follows the version.
  version++;
  listeners.forEach((l) => l());
}

function held(entry: NoteText): Held {
  const comments = entry.comments.map(foldText);
  return {
    ...foldText(entry.text),
    time: Date.parse(entry.updatedAt),
    comments,
    commentsLower: comments.map((c) => c.lower),
  };
}

/** Takes extracts as they are known (from the database, or a test's fixture). */
export function setNoteTexts(entries: Iterable<[string, NoteText]>): void {
  for (const [id, entry] of entries) texts.set(id, held(entry));
  changed();
}

function staleIds(leafs: Iterable<Leaf>): string[] {
  const ids: string[] = [];
  for (const leaf of leafs) {
    const held = texts.get(leaf.id);
    // Any difference, not only a newer leaf: an import may bring back older times.
    // (An extract without a time never equals one: NaN.)
    // Every comment write stamps the leaf; the count is checked too, so a
    // comment written without the stamp that follows it is still read again.
    if (!held || held.time !== leaf.updatedAt.getTime() || held.comments.length !== leaf.commentCount) ids.push(leaf.id);
  }
  return ids;
}

/**
 * Brings the extracts up to the leafs given: every extract the first time,
 * later those of leafs changed since. One refresh at a time; a call while one
 * runs waits for it and then looks again.
 */
export async function refreshNoteTexts(leafs: readonly Leaf[]): Promise<void> {
  while (running) await running;
  const ids = loadedAll ? staleIds(leafs) : null;
  if (loadedAll && texts.size > leafs.length) {
    const live = new Set(leafs.map((l) => l.id));
    for (const id of texts.keys()) if (!live.has(id)) texts.delete(id);
  }
  if (ids && ids.length === 0) return;
  running = (async () => {
    // Folded page by page: each page's texts as read are dropped before the next arrives.
    const fresh = new Map<string, Held>();
    await readNoteTexts((page) => page.forEach((entry, id) => fresh.set(id, held(entry))), ids ?? undefined);
    if (!ids) {
      texts.clear();
      loadedAll = true;
    }
    // An id asked for but without a row is a leaf deleted meanwhile.
    for (const id of ids ?? []) if (!fresh.has(id)) texts.delete(id);
    fresh.forEach((entry, id) => texts.set(id, entry));
    changed();
  })();
  try {
    await running;
  } finally {
    running = null;
  }
}

// Which leafs the reference pickers offer: newest change first, filtered by
// title, shown a page at a time; and when typed text asks for the picker.
import type { Leaf } from '@store/records';

export const REFERENCE_PAGE = 20;

/** Leafs newest change first; with a query, only titles containing it (any case). */
export function referenceCandidates(leafs: readonly Leaf[], query: string): Leaf[] {
  const q = query.toLowerCase();
  const matching = q === '' ? [...leafs] : leafs.filter((l) => l.title.toLowerCase().includes(q));
  return matching.sort((a, b) => b.updatedAt.getTime() - a.updatedAt.getTime());
}

/** "{{" and a query without braces, ending at the caret. */
export function matchReferenceTrigger(
  textBeforeCaret: string,
): { leadOffset: number; matchingString: string; replaceableString: string } | null {
  const m = /\{\{([^{}]*)$/.exec(textBeforeCaret);
  return m === null ? null : { leadOffset: m.index, matchingString: m[1], replaceableString: m[0] };
}

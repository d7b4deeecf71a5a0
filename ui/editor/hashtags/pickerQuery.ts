// What the hashtag picker looks up: the text after the last "#" before the
// caret, when no white space or other "#" lies between; and the tags it offers.
import type { Tag } from '@store/records';

const QUERY = /[#＃]([^\s#＃]*)$/u;

export function matchHashtagQuery(textBeforeCaret: string): { leadOffset: number; matchingString: string; replaceableString: string } | null {
  const m = QUERY.exec(textBeforeCaret);
  return m === null ? null : { leadOffset: m.index, matchingString: m[1], replaceableString: m[0] };
}

/** Tags whose name starts with the query (any case), in the order of all tags. */
export function hashtagOptions(allTags: readonly Tag[], query: string): Tag[] {
  const q = query.toLowerCase();
  return allTags.filter((t) => t.name.toLowerCase().startsWith(q));
}

// What counts as a hashtag in typed text: "#" (or the full-width "＃") where a
// word may start, then letters, combining marks, digits and "_" with at least
// one letter. "&#38;" and "a/#b" are not hashtags.
const CHAR = '\\p{L}\\p{M}\\p{N}_';
const HASHTAG = new RegExp(`(^|[^&/${CHAR}])([#＃][${CHAR}]*\\p{L}[${CHAR}]*)`, 'u');

/** The first hashtag in a text, as the span of "#name". */
export function findHashtag(text: string): { start: number; end: number } | null {
  const m = HASHTAG.exec(text);
  if (m === null) return null;
  const start = m.index + m[1].length;
  return { start, end: start + m[2].length };
}

/** True when the whole text is one hashtag. */
export function isWholeHashtag(text: string): boolean {
  const found = findHashtag(text);
  return found !== null && found.start === 0 && found.end === text.length;
}

/** A hashtag's name: its text without the "#". */
export function hashtagName(text: string): string {
  return text.slice(1);
}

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

/** Every hashtag in a text, in order. */
export function findHashtags(text: string): { start: number; end: number }[] {
  const found: { start: number; end: number }[] = [];
  let from = 0;
  for (;;) {
    // The character before the rest decides whether a "#" at its start begins a word.
    const lead = from === 0 ? 0 : 1;
    const next = findHashtag(text.slice(from - lead));
    if (next === null) return found;
    const span = { start: next.start + from - lead, end: next.end + from - lead };
    found.push(span);
    from = span.end;
  }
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

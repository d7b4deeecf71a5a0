// Every occurrence of the query, left to right without overlap, any case.
export function highlightParts(text: string, query: string): { text: string; hit: boolean }[] {
  if (!query) return [{ text, hit: false }];
  const { lower, start, end } = lowered(text);
  const needle = query.toLowerCase();
  const parts: { text: string; hit: boolean }[] = [];
  let from = 0;
  for (let i = lower.indexOf(needle); i >= 0; i = lower.indexOf(needle, i + needle.length)) {
    const [a, b] = [start(i), end(i + needle.length - 1)];
    if (a > from) parts.push({ text: text.slice(from, a), hit: false });
    parts.push({ text: text.slice(a, b), hit: true });
    from = b;
  }
  if (from < text.length) parts.push({ text: text.slice(from), hit: false });
  return parts;
}

/**
 * The lower-case text the query is looked for in, and for each of its
 * characters where the character it came from starts and ends in `text`.
 * Most texts keep their length in lower case; a few characters grow ("İ"
 * becomes "i" and a combining dot), and a match is then drawn over the whole
 * character it touches.
 */
function lowered(text: string): { lower: string; start: (i: number) => number; end: (i: number) => number } {
  const whole = text.toLowerCase();
  if (whole.length === text.length) return { lower: whole, start: (i) => i, end: (i) => i + 1 };
  let lower = '';
  const starts: number[] = [];
  const ends: number[] = [];
  for (let i = 0; i < text.length; ) {
    const width = (text.codePointAt(i) ?? 0) > 0xffff ? 2 : 1;
    const piece = text.slice(i, i + width).toLowerCase();
    for (let k = 0; k < piece.length; k++) {
      starts.push(i);
      ends.push(i + width);
    }
    lower += piece;
    i += width;
  }
  return { lower, start: (i) => starts[i], end: (i) => ends[i] };
}

/** The text between the marks is drawn as plain text: a card redrawn per keystroke keeps few nodes. */
export function Highlight({ text, query }: { text: string; query: string }) {
  if (!query) return text;
  return highlightParts(text, query).map((p, i) =>
    p.hit ? (
      <mark key={i} className="rounded-sm bg-yellow-200 font-bold text-gray-900 dark:bg-yellow-500/70">
        {p.text}
      </mark>
    ) : (
      p.text
    ),
  );
}

// Every occurrence of the query, left to right without overlap, any case.
export function highlightParts(text: string, query: string): { text: string; hit: boolean }[] {
  if (!query) return [{ text, hit: false }];
  const lower = text.toLowerCase();
  const needle = query.toLowerCase();
  const parts: { text: string; hit: boolean }[] = [];
  let from = 0;
  for (let i = lower.indexOf(needle); i >= 0; i = lower.indexOf(needle, i + needle.length)) {
    if (i > from) parts.push({ text: text.slice(from, i), hit: false });
    parts.push({ text: text.slice(i, i + needle.length), hit: true });
    from = i + needle.length;
  }
  if (from < text.length) parts.push({ text: text.slice(from), hit: false });
  return parts;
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

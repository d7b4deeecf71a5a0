// The title a duplicated leaf gets.
//
//   "Plan"             -> "Plan - copy"   (never checked against siblings)
//   "Plan - copy"      -> "Plan - copy (1)", or the next free number
//   "Plan - copy (4)"  -> "Plan - copy (5)", or the next free number
//   "Notes - copy edit" (contains " - copy" in another form) -> unchanged

const COPY = ' - copy';
// Greedy base: the longest prefix, so "A - copy - copy" has the base "A - copy".
const COPY_FORM = /^([\s\S]*) - copy(?: \((\d+)\))?$/;

export function duplicateTitle(title: string, siblingTitles: readonly string[]): string {
  if (!title.includes(COPY)) return title + COPY;
  const match = COPY_FORM.exec(title);
  if (!match) return title;
  const base = match[1];
  // BigInt so a long run of digits still counts up exactly.
  let n = match[2] !== undefined ? BigInt(match[2]) + 1n : 1n;
  const taken = new Set(siblingTitles);
  let candidate = `${base}${COPY} (${n})`;
  while (taken.has(candidate)) {
    n += 1n;
    candidate = `${base}${COPY} (${n})`;
  }
  return candidate;
}

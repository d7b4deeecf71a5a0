// A text kept in lower case (what the search scans) plus the few code units
// where the text itself differs, so the page holds one copy of the notes
// extracts instead of two. Extracts of a large workspace are mostly stored
// two bytes a character (any emoji or CJK character makes a whole string
// so), and about one unit in a hundred is a capital: the differences take a
// few percent of a second copy.

export interface FoldedText {
  /** `text.toLowerCase()`. */
  lower: string;
  /** Position and code unit of each place the text differs from `lower`, in turn; null where none does. */
  cased: Uint32Array | null;
  /** The text itself when lower-casing changed its length, so positions no longer line up (a dotted capital I). */
  text: string | null;
}

export function foldText(text: string): FoldedText {
  const lower = text.toLowerCase();
  if (lower === text) return { lower, cased: null, text: null };
  if (lower.length !== text.length) return { lower, cased: null, text };
  let count = 0;
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) !== lower.charCodeAt(i)) count++;
  const cased = new Uint32Array(count * 2);
  let at = 0;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if (unit !== lower.charCodeAt(i)) {
      cased[at++] = i;
      cased[at++] = unit;
    }
  }
  return { lower, cased, text: null };
}

/** The text `foldText` was given. */
export function unfoldText(folded: FoldedText): string {
  if (folded.text !== null) return folded.text;
  const { lower, cased } = folded;
  if (!cased) return lower;
  const parts: string[] = [];
  let from = 0;
  for (let k = 0; k < cased.length; k += 2) {
    parts.push(lower.slice(from, cased[k]), String.fromCharCode(cased[k + 1]));
    from = cased[k] + 1;
  }
  parts.push(lower.slice(from));
  return parts.join('');
}

// SQLite's default (BINARY) text order compares the UTF-8 bytes, which is
// code point order. JavaScript's `<` compares UTF-16 code units, which
// differs for characters above U+FFFF (stored as surrogates, D800-DFFF)
// against U+E000-U+FFFF. Remapping the code units at the first difference
// restores code point order without decoding the strings.

function codePointRank(unit: number): number {
  if (unit >= 0xe000) return unit - 0x800; // E000-FFFF below the surrogates
  if (unit >= 0xd800) return unit + 0x2000; // surrogates (planes 1-16) on top
  return unit;
}

/** Negative, zero or positive as SQLite's ORDER BY on the texts would place them. */
export function compareText(a: string, b: string): number {
  if (a === b) return 0;
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; i++) {
    const x = a.charCodeAt(i);
    const y = b.charCodeAt(i);
    if (x !== y) return codePointRank(x) - codePointRank(y);
  }
  return a.length - b.length;
}

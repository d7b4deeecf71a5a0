// The folded form must give back exactly the text it was made from, and
// exactly JavaScript's lower case of it, whatever the characters.
import { describe, expect, it } from 'vitest';
import { foldText, unfoldText } from './foldedText';

describe('foldText', () => {
  it.each([
    ['empty', ''],
    ['already lower', 'plain words, 123'],
    ['capitals at both ends', 'Start and END'],
    ['only capitals', 'ABC'],
    ['Latin-1 and Greek, final sigma', 'Ärger ÖL ΟΔΟΣ σ'],
    ['emoji and CJK beside capitals', '😀 Plan 会议 A😀B'],
    ['capitals outside the basic plane (surrogate pairs)', '𐐀𐐁 x 𐐨'],
    ['a dotted capital I (lower case is longer)', 'İstanbul Ab'],
    ['lone surrogates', '\uD800A\uDC00b'],
    ['line breaks and tabs', 'One\nTwo\tThree'],
  ])('%s', (_, text) => {
    const folded = foldText(text);
    expect(folded.lower).toBe(text.toLowerCase());
    expect(unfoldText(folded)).toBe(text);
  });

  it('keeps only the differing units beside the lower case when lengths agree', () => {
    const text = 'a'.repeat(1000) + 'B' + 'c'.repeat(1000) + 'D';
    const folded = foldText(text);
    expect(folded.text).toBeNull();
    expect(Array.from(folded.cased!)).toEqual([1000, 'B'.charCodeAt(0), 2001, 'D'.charCodeAt(0)]);
  });
});

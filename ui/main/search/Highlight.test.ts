// The marked parts of a shown text: every occurrence of the query in any
// case, left to right without overlap, cut from the text as shown.
import { describe, expect, it } from 'vitest';
import { highlightParts } from './Highlight';

const shown = (text: string, query: string) => highlightParts(text, query).map((p) => (p.hit ? `[${p.text}]` : p.text)).join('');

describe('highlighted parts', () => {
  it.each([
    ['no query', 'Budget review', '', 'Budget review'],
    ['every occurrence, any case', 'Budget and BUDGET', 'budget', '[Budget] and [BUDGET]'],
    ['no overlap, left to right', 'aaa', 'aa', '[aa]a'],
    ['a character that grows in lower case before the match', 'İstanbul plan', 'plan', 'İstanbul [plan]'],
    ['two of them', 'İİ ab İ', 'ab', 'İİ [ab] İ'],
    ['a match inside such a character marks all of it', 'aİb', 'i', 'a[İ]b'],
    ['a match that starts inside one', 'İb', '\u0307b', '[İb]'],
    ['characters beyond the basic plane', '🚀 İ Plan', 'plan', '🚀 İ [Plan]'],
  ])('%s', (_name, text, query, expected) => {
    expect(shown(text, query)).toBe(expected);
  });

  it('keeps the whole text', () => {
    for (const [text, query] of [['İx İx', 'x'], ['aİİa', 'i̇i̇']]) expect(highlightParts(text, query).map((p) => p.text).join('')).toBe(text);
  });
});

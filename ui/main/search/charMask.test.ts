// Short phrases against texts whose characters share a bit of the search's
// character masks with the phrase's, or hold the phrase's letters apart:
// only a text holding the phrase itself may match. Each case is typed on
// from its first character, as the field reports it.
import { describe, expect, it } from 'vitest';
import type { Branch, LeafType } from '@store/records';
import { makeLeaf } from '../filter/testLeaf.fixture';
import { parseSearchQuery } from './parseSearchQuery';
import { rankLeafs } from './searchLeafs';

const TYPES: LeafType[] = [{ id: 'type-1', name: 'Task', color: '#B5EAD7' }];

/** One leaf per title, one branch; the titles found for each prefix of `typed`, in turn. */
function typedOn(titles: string[], typed: string): string[][] {
  const branches: Branch[] = [{ id: 'b', name: 'B', leafs: titles.map((title, i) => makeLeaf({ id: `l${i}`, title })) }];
  const found: string[][] = [];
  for (let n = 1; n <= typed.length; n++) {
    const ranked = rankLeafs(branches, parseSearchQuery(typed.slice(0, n)), TYPES);
    found.push(Array.from({ length: ranked.length }, (_, r) => ranked.at(r).item.title));
  }
  return found;
}

describe('short phrases', () => {
  it.each([
    // Characters other than a to z and the space share a few bits: a text
    // with many of them holds some that share the phrase's bit.
    ['a digit in a text with other digits only', ['room 2', 'room 7', 'room 013456789'], '2', [['room 2']]],
    ['a letter outside a to z beside many others', ['caf\u00e9', 'stra\u00dfe \u00fc\u00f6\u0131 2, (x) - ; !'], '\u00e9', [['caf\u00e9']]],
    ['an uppercase letter in the text', ['Quarter', 'plan'], 'q', [['Quarter']]],
    // "a" is there (known by its bit, not where); "ab" must be found as a whole.
    ['a letter, then a pair whose letters stand apart', ['xba', 'b a', 'cab'], 'ab', [['xba', 'b a', 'cab'], ['cab']]],
    ['a phrase across a space', ['a b', 'ab', 'b a'], 'a b', [['a b', 'ab', 'b a'], ['a b', 'ab', 'b a'], ['a b']]],
  ])('%s', (_name, titles, typed, expected) => {
    expect(typedOn(titles, typed)).toEqual(expected);
  });
});

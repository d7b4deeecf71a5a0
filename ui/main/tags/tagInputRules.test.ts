import { describe, expect, it } from 'vitest';
import { tagSuggestions, typedTag } from './tagInputRules';

const work = { id: 'tag-3', name: 'Work' };
const homework = { id: 'tag-7', name: 'Homework' };
const urgent = { id: 'tag-4', name: 'Urgent' };
const all = [work, homework, urgent];

describe('tag input', () => {
  it.each([
    ['substring in any case, minus carried tags', 'WOR', [homework], [work]],
    ['blank text suggests nothing', '   ', [], []],
    ['empty text suggests nothing', '', [], []],
  ])('suggestions: %s', (_n, text, carried, expected) => {
    expect(tagSuggestions(text, all, carried)).toEqual(expected);
  });

  it.each([
    ['an existing name in another case reuses that tag', ' work ', [], work],
    ['a carried tag adds nothing', 'Work', [work], null],
    ['blank adds nothing', '  ', [], null],
    ['a new name makes a new trimmed tag', '  Client ', [], { id: 'tag-99', name: 'Client' }],
  ] as const)('typed: %s', (_n, text, carried, expected) => {
    expect(typedTag(text, all, carried, () => 'tag-99')).toEqual(expected);
  });
});

import { describe, expect, it } from 'vitest';
import type { Leaf } from '@store/records';
import { matchReferenceTrigger, referenceCandidates } from './candidates';

const leaf = (id: string, title: string, updated: number): Leaf => ({
  id,
  title,
  createdAt: new Date(0),
  updatedAt: new Date(updated),
  status: 'none',
  typeId: 'type-none',
  tags: [],
  followUpDate: null,
  followUpContact: '',
  priority: 'none',
  commentCount: 0, lastComment: null,
});

const LEAFS = [leaf('a', 'Budget 2025', 10), leaf('b', 'Groceries', 30), leaf('c', 'Old BUDGET', 20), leaf('d', 'rosebud', 5)];

describe('referenceCandidates', () => {
  it.each([
    ['', ['b', 'c', 'a', 'd']],
    ['bud', ['c', 'a', 'd']],
    ['BUD', ['c', 'a', 'd']],
    ['nothing like it', []],
  ])('query %j gives %j, newest change first', (query, ids) => {
    expect(referenceCandidates(LEAFS, query).map((l) => l.id)).toEqual(ids);
  });
});

describe('matchReferenceTrigger', () => {
  it.each([
    ['see {{bud', { leadOffset: 4, matchingString: 'bud', replaceableString: '{{bud' }],
    ['{{', { leadOffset: 0, matchingString: '', replaceableString: '{{' }],
    ['{{two words', { leadOffset: 0, matchingString: 'two words', replaceableString: '{{two words' }],
    ['{{{x', { leadOffset: 1, matchingString: 'x', replaceableString: '{{x' }],
    ['{{a}b', null],
    ['{bud', null],
    ['{{bud} ', null],
  ])('%j', (text, match) => {
    expect(matchReferenceTrigger(text)).toEqual(match);
  });
});

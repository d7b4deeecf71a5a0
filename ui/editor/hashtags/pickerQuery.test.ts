import { describe, expect, it } from 'vitest';
import { hashtagOptions, matchHashtagQuery } from './pickerQuery';

describe('matchHashtagQuery', () => {
  it.each([
    ['#', ''],
    ['note #wo', 'wo'],
    ['＃wo', 'wo'],
    ['#a#b', 'b'],
    ['#wo rk', null],
    ['no hash', null],
  ])('%j asks for %j', (text, query) => {
    expect(matchHashtagQuery(text)?.matchingString ?? null).toBe(query);
  });
});

describe('hashtagOptions', () => {
  const TAGS = [
    { id: 't1', name: 'Work' },
    { id: 't2', name: 'idea' },
    { id: 't3', name: 'workshop' },
    { id: 't4', name: 'homework' },
  ];
  it.each([
    ['', ['Work', 'idea', 'workshop', 'homework']],
    ['WOR', ['Work', 'workshop']],
    ['x', []],
  ])('%j offers %j', (query, names) => {
    expect(hashtagOptions(TAGS, query).map((t) => t.name)).toEqual(names);
  });
});

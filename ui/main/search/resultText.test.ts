import { expect, it } from 'vitest';
import { highlightParts } from './Highlight';
import { groupByFirstOccurrence, plural, priorityText, statusText } from './resultText';

it('formats the footer and count texts', () => {
  expect(statusText('on-hold')).toBe('On Hold');
  expect(statusText('a-b-c')).toBe('A B-c');
  expect(priorityText('high')).toBe('High Priority');
  expect(plural(1, 'result', 'results')).toBe('1 result');
  expect(plural(0, 'result', 'results')).toBe('0 results');
});

it('highlights every occurrence without overlap, any case', () => {
  expect(highlightParts('Budget BUD aaa', 'bud')).toEqual([
    { text: 'Bud', hit: true },
    { text: 'get ', hit: false },
    { text: 'BUD', hit: true },
    { text: ' aaa', hit: false },
  ]);
  expect(highlightParts('aaaa', 'aa').filter((p) => p.hit)).toHaveLength(2);
  expect(highlightParts('text', '')).toEqual([{ text: 'text', hit: false }]);
});

it('groups by first occurrence, keeping ranked order inside a group', () => {
  const groups = groupByFirstOccurrence(['b1', 'a1', 'b2', 'c1', 'a2'], (s) => s[0]);
  expect(groups).toEqual([
    { key: 'b', items: ['b1', 'b2'] },
    { key: 'a', items: ['a1', 'a2'] },
    { key: 'c', items: ['c1'] },
  ]);
});

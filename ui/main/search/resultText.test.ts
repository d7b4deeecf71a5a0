import { expect, it } from 'vitest';
import { highlightParts } from './Highlight';
import { groupRows, plural, priorityText, statusText } from './resultText';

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
  const ranked = ['b1', 'a1', 'b2', 'c1', 'a2'];
  const branches = ['a', 'b', 'c', 'd'];
  const { rows, groups } = groupRows(ranked.length, (rank) => branches.indexOf(ranked[rank][0]), branches.length);
  expect(groups).toEqual([
    { key: 1, first: 0, count: 2 },
    { key: 0, first: 1, count: 2 },
    { key: 2, first: 3, count: 1 },
  ]);
  const shown = [...rows].map((row) => (row < 0 ? `head ${branches[groups[-1 - row].key]}` : ranked[row]));
  expect(shown).toEqual(['head b', 'b1', 'b2', 'head a', 'a1', 'a2', 'head c', 'c1']);
});

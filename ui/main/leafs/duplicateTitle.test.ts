import { describe, expect, it } from 'vitest';
import { duplicateTitle } from './duplicateTitle';

describe('duplicateTitle', () => {
  it.each<[string, string[], string]>([
    ['Plan', [], 'Plan - copy'],
    // The plain form is never checked against existing titles.
    ['Plan', ['Plan', 'Plan - copy'], 'Plan - copy'],
    ['Plan - copy', ['Plan', 'Plan - copy'], 'Plan - copy (1)'],
    ['Plan - copy', ['Plan - copy', 'Plan - copy (1)'], 'Plan - copy (2)'],
    ['Plan - copy', ['Plan - copy (1)', 'Plan - copy (2)', 'Plan - copy (4)'], 'Plan - copy (3)'],
    ['Plan - copy (4)', [], 'Plan - copy (5)'],
    ['Plan - copy (4)', ['Plan - copy (5)', 'Plan - copy (6)'], 'Plan - copy (7)'],
    ['Plan - copy (0)', [], 'Plan - copy (1)'],
    // The base is the longest prefix.
    ['A - copy - copy', [], 'A - copy - copy (1)'],
    ['A - copy - copy (2)', [], 'A - copy - copy (3)'],
    // " - copy" in any other form: the title is kept.
    ['Notes - copy edit', ['Notes - copy edit'], 'Notes - copy edit'],
    ['Plan - copy (x)', [], 'Plan - copy (x)'],
    ['Plan - copy(3)', [], 'Plan - copy(3)'],
    ['Plan - copy (3) ', [], 'Plan - copy (3) '],
    [' - copy', [], ' - copy (1)'],
    ['', [], ' - copy'],
    ['Plan - copy (99999999999999999999)', [], 'Plan - copy (100000000000000000000)'],
    // Sibling matching is exact (case and spacing count).
    ['Plan - copy', ['plan - copy (1)'], 'Plan - copy (1)'],
  ])('%j with siblings %j -> %j', (title, siblings, expected) => {
    expect(duplicateTitle(title, siblings)).toBe(expected);
  });
});

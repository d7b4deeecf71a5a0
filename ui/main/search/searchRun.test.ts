// The search of a typed text against the search of the text before it: a
// text that reads as the same query may reuse the last results, any other
// must be searched again. Each pair below differs in one part of the query.
import { describe, expect, it, vi } from 'vitest';
import { act, renderHook } from '@testing-library/react';
import type { Branch, Leaf, LeafType } from '@store/records';
import { makeLeaf } from '../filter/testLeaf.fixture';
import { parseSearchQuery } from './parseSearchQuery';
import { searchLeafs } from './searchLeafs';
import { runSearch, useSearchRun } from './searchRun';
import { setWorkspace, useWorkspace } from '../state/workspace';

const TYPES: LeafType[] = [
  { id: 'type-1', name: 'Task', color: '#B5EAD7' },
  { id: 'type-2', name: 'Bug', color: '#FFB7B2' },
];
const day = (d: number) => new Date(Date.UTC(2025, 2, d));
const leaf = (id: string, over: Partial<Leaf>) => makeLeaf({ id, createdAt: day(2), updatedAt: day(2), ...over });

const branches: Branch[] = [
  {
    id: 'b-north',
    name: 'North',
    leafs: [
      leaf('a', { title: 'budget review', tags: [{ id: 't1', name: 'Ab' }], typeId: 'type-1', status: 'todo', priority: 'high', createdAt: day(1) }),
      leaf('b', { title: 'budget plan', tags: [{ id: 't2', name: 'ba' }], typeId: 'type-2', status: 'on-hold', priority: 'low', createdAt: day(3) }),
    ],
  },
  {
    id: 'b-south',
    name: 'South',
    leafs: [
      leaf('c', { title: 'budget for meeting notes', typeId: 'type-1', status: 'in-progress' }),
      leaf('d', { title: 'Type:bug seen', typeId: 'type-2', createdAt: day(1) }),
    ],
  },
];

const resultsOf = (text: string) => runSearch(text, branches, TYPES).results;
const fromScratch = (text: string) => searchLeafs(branches, parseSearchQuery(text), TYPES).map((r) => r.item.id);

describe('searching the next keystroke', () => {
  it.each([
    ['a space after a word', 'budget', 'budget '],
    ['spaces in front', 'budget', '  budget'],
    ['spaces inside the phrase', 'meeting notes', 'meeting   notes'],
    ['the same words in another order', 'from:2025-03-01 to:2025-03-03', 'to:2025-03-03 from:2025-03-01'],
  ])('%s gives the same results', (_name, first, second) => {
    const before = resultsOf(first);
    const after = resultsOf(second);
    expect(after).toBe(before);
    expect(Array.from({ length: after.length }, (_, r) => after.at(r).item.id)).toEqual(fromScratch(second));
  });

  it.each([
    ['a tag word', '#ab budget', '#a budget'],
    ['a branch word', '@north budget', '@south budget'],
    ['a type word', 'type:task budget', 'type:bug budget'],
    ['a status word', 'status:todo', 'status:on'],
    ['a priority word', 'priority:high', 'priority:low'],
    ['the first day', 'from:2025-03-01', 'from:2025-03-03'],
    ['the last day', 'to:2025-03-03', 'to:2025-03-01'],
    ['a prefix in other case (a text word)', 'Type:bug', 'type:bug'],
  ])('%s changed is searched again', (_name, first, second) => {
    const before = Array.from(fromScratch(first));
    resultsOf(first);
    const after = resultsOf(second);
    const got = Array.from({ length: after.length }, (_, r) => after.at(r).item.id);
    expect(got).toEqual(fromScratch(second));
    // The pair is chosen so that reusing the first results would show.
    expect(got).not.toEqual(before);
  });
});

describe('the first keystroke', () => {
  it('draws its own results, never those of the blank text meanwhile', async () => {
    // The notes extracts are read from the host, which a unit test has not.
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    setWorkspace({ branches, leafTypes: TYPES, searchQuery: '' });
    const renders: { typed: string; searched: string; count: number }[] = [];
    renderHook(() => {
      const run = useSearchRun();
      renders.push({ typed: useWorkspace((s) => s.searchQuery), searched: run.text, count: run.results.length });
    });
    // Awaited, so the failed read has been reported before the console is restored.
    await act(async () => setWorkspace({ searchQuery: 'budget' }));
    quiet.mockRestore();
    const typed = renders.filter((r) => r.typed === 'budget');
    expect(typed.length).toBeGreaterThan(0);
    // A render with the blank text's run would show "0 results found" and "No results found".
    expect(typed.map((r) => [r.searched, r.count])).toEqual(typed.map(() => ['budget', 3]));
  });
});

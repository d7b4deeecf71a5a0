// A result card is not drawn again for an equal result; these are the
// changes under one leaf that must still reach the card.
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render, screen } from '@testing-library/react';
import type { Branch, LeafType } from '@store/records';
import { toIsoText } from '@store/dates';
import { makeLeaf } from '../filter/testLeaf.fixture';
import { noteText, setNoteTexts } from './noteTextIndex';
import { SearchResultItem } from './SearchResultItem';
import type { SearchResult } from './rankedHits';

const TYPES: LeafType[] = [{ id: 'type-1', name: 'Task', color: '#B5EAD7' }];
const leaf = makeLeaf({ id: 'card', title: 'Budget plan', notes: 'old budget words', comments: [
  { id: 'c1', text: 'first budget remark', timestamp: new Date(0) },
  { id: 'c2', text: 'second budget remark', timestamp: new Date(0) },
] });
const branch: Branch = { id: 'b', name: 'B', leafs: [leaf] };
const open = () => {};
const result = (fields: SearchResult['matchedFields']): SearchResult => ({ client: branch, item: leaf, matchedFields: fields, relevanceScore: 0 });

afterEach(cleanup);

describe('a result card drawn again', () => {
  it.each([
    ['the notes extract changed', { notes: true as const }, { notes: true as const }, () => setNoteTexts([[leaf.id, { updatedAt: toIsoText(leaf.updatedAt), text: 'new budget words', comments: [] }]]), 'new budget words'],
    ['another comment matches', { comments: ['first budget remark'] }, { comments: ['second budget remark'] }, () => {}, 'second budget remark'],
    ['the notes match now', { title: true as const }, { title: true as const, notes: true as const }, () => {}, 'old budget words'],
  ])('shows the change when %s', (_name, before, after, change, shown) => {
    setNoteTexts([[leaf.id, { updatedAt: toIsoText(leaf.updatedAt), text: 'old budget words', comments: [] }]]);
    const card = (fields: SearchResult['matchedFields']) => (
      <SearchResultItem result={result(fields)} notes={noteText(leaf)} textQuery="budget" leafTypes={TYPES} onOpen={open} />
    );
    const { rerender } = render(card(before));
    change();
    rerender(card(after));
    expect(screen.getByTestId('search-result').textContent).toContain(shown);
  });
});

import { describe, expect, it } from 'vitest';
import { activeFilterCount, passesFilter } from './passesFilter';
import { nextSort, sortLeafs, type SortableRow } from './sortLeafs';
import { EMPTY_FILTER, type FilterOptions } from './filterTypes';
import { makeLeaf } from './testLeaf.fixture';

const day = (d: number, h = 0, m = 0) => new Date(2025, 2, d, h, m);
const f = (over: Partial<FilterOptions>): FilterOptions => ({ ...EMPTY_FILTER, ...over });
const work = { id: 'tag-3', name: 'Work' };
const home = { id: 'tag-2', name: 'Personal' };

describe('passesFilter', () => {
  const followUpMarch3to5 = f({ followUpAfter: day(3), followUpBefore: day(5) });
  it.each([
    ['empty filter passes anything', makeLeaf(), EMPTY_FILTER, true],
    ['hide completed', makeLeaf({ status: 'complete' }), f({ hideCompleted: true }), false],
    ['hide completed keeps others', makeLeaf({ status: 'on-hold' }), f({ hideCompleted: true }), true],
    ['status listed', makeLeaf({ status: 'review' }), f({ statusIds: ['review', 'testing'] }), true],
    ['status not listed', makeLeaf({ status: 'ready' }), f({ statusIds: ['review'] }), false],
    ['type not listed', makeLeaf({ typeId: 'type-2' }), f({ typeIds: ['type-1'] }), false],
    ['priority listed', makeLeaf({ priority: 'high' }), f({ priorities: ['high'] }), true],
    ['priority not listed', makeLeaf({ priority: 'low' }), f({ priorities: ['high'] }), false],
    ['tag filter: one tag is enough', makeLeaf({ tags: [home, work] }), f({ tagIds: ['tag-3', 'tag-9'] }), true],
    ['tag filter: other tags fail', makeLeaf({ tags: [home] }), f({ tagIds: ['tag-3'] }), false],
    ['tag filter: untagged leaf fails', makeLeaf({ tags: [] }), f({ tagIds: ['tag-3'] }), false],
    ['follow-up on the 4th passes 3..5', makeLeaf({ followUpDate: day(4) }), followUpMarch3to5, true],
    ['follow-up at 00:00 of the start day fails', makeLeaf({ followUpDate: day(3) }), followUpMarch3to5, false],
    ['follow-up one minute into the start day passes', makeLeaf({ followUpDate: day(3, 0, 1) }), followUpMarch3to5, true],
    ['follow-up on the end day fails', makeLeaf({ followUpDate: day(5, 9) }), followUpMarch3to5, false],
    ['no follow-up fails a follow-up bound', makeLeaf(), f({ followUpBefore: day(5) }), false],
    ['same-day range matches nothing', makeLeaf({ createdAt: day(3) }), f({ createdAfter: day(3), createdBefore: day(3) }), false],
    ['created after only', makeLeaf({ createdAt: day(3, 8) }), f({ createdAfter: day(3) }), true],
    ['created before is strict', makeLeaf({ createdAt: day(3) }), f({ createdBefore: day(3) }), false],
    ['updated range', makeLeaf({ updatedAt: day(10) }), f({ updatedAfter: day(1), updatedBefore: day(9) }), false],
  ])('%s', (_name, leaf, filter, expected) => {
    expect(passesFilter(leaf, filter)).toBe(expected);
  });

  it('counts every selection and each date range once', () => {
    const filter = f({
      statusIds: ['review', 'testing'],
      tagIds: ['tag-1'],
      createdAfter: day(1),
      createdBefore: day(2),
      followUpAfter: day(3),
      hideCompleted: true,
    });
    expect(activeFilterCount(filter)).toBe(6);
    expect(activeFilterCount(EMPTY_FILTER)).toBe(0);
  });
});

describe('sortLeafs', () => {
  const types = [
    { id: 'type-1', name: 'Task', color: '#B5EAD7' },
    { id: 'type-2', name: 'bug', color: '#FFB7B2' },
  ];
  const row = (id: string, over: Partial<SortableRow>): SortableRow => ({ ...makeLeaf({ id }), ...over });
  const ids = (rows: SortableRow[]) => rows.map((r) => r.id);

  it('sorts titles by collation: case only breaks ties', () => {
    const rows = [row('a', { title: 'beta' }), row('b', { title: 'Alpha' }), row('c', { title: 'alpha' }), row('d', { title: 'Beta' })];
    const sorted = ids(sortLeafs(rows, { field: 'title', direction: 'asc' }, types));
    expect(sorted.slice(0, 2).sort()).toEqual(['b', 'c']);
    expect(sorted.slice(2).sort()).toEqual(['a', 'd']);
  });

  it('ranks priorities, unknown ones below "none", and keeps ties in input order', () => {
    const rows = [
      row('n1', { priority: 'none' }),
      row('h1', { priority: 'high' }),
      row('x', { priority: 'urgent' }),
      row('p', { priority: 'priority' }),
      row('h2', { priority: 'high' }),
      row('n2', { priority: 'none' }),
    ];
    expect(ids(sortLeafs(rows, { field: 'priority', direction: 'desc' }, types))).toEqual(['p', 'h1', 'h2', 'n1', 'n2', 'x']);
    expect(ids(sortLeafs(rows, { field: 'priority', direction: 'asc' }, types))).toEqual(['x', 'n1', 'n2', 'h1', 'h2', 'p']);
  });

  it.each([
    ['status by id, not label', 'status', [row('a', { status: 'on-hold' }), row('b', { status: 'complete' }), row('c', { status: 'backlog' })], ['c', 'b', 'a']],
    ['type by name, missing type as empty text', 'type', [row('a', { typeId: 'type-1' }), row('b', { typeId: 'gone' }), row('c', { typeId: 'type-2' })], ['b', 'c', 'a']],
    ['branch by name', 'branch', [row('a', { branchName: 'Work' }), row('b', { branchName: 'personal' })], ['b', 'a']],
    ['updated by time', 'updated', [row('a', { updatedAt: day(5) }), row('b', { updatedAt: day(2) }), row('c', { updatedAt: day(9) })], ['b', 'a', 'c']],
  ] as const)('%s', (_name, field, rows, expected) => {
    expect(ids(sortLeafs([...rows], { field, direction: 'asc' }, types))).toEqual(expected);
  });

  it('header clicks flip the same field and start another ascending', () => {
    const s1 = nextSort({ field: 'updated', direction: 'desc' }, 'updated');
    expect(s1).toEqual({ field: 'updated', direction: 'asc' });
    expect(nextSort(s1, 'title')).toEqual({ field: 'title', direction: 'asc' });
  });
});

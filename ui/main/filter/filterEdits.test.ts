import { describe, expect, it } from 'vitest';
import { STATUS_GROUPS } from '@common/status';
import { EMPTY_FILTER } from './filterTypes';
import { clearedFilter, groupSelection, setDateBounds, toggleGroup, toggleIn } from './filterEdits';
import { activeFilterCount } from './passesFilter';

const inProgress = STATUS_GROUPS.find((g) => g.id === 'in-progress')!;

describe('filter popover edits', () => {
  it('a group line with two of four selected selects all four, then removes all four, keeping others', () => {
    let f = { ...EMPTY_FILTER, statusIds: ['backlog', 'development', 'review'] };
    expect(groupSelection(f, inProgress)).toBe('some');
    f = toggleGroup(f, inProgress);
    expect(groupSelection(f, inProgress)).toBe('all');
    expect([...f.statusIds].sort()).toEqual(['assigned', 'backlog', 'development', 'review', 'testing']);
    f = toggleGroup(f, inProgress);
    expect(f.statusIds).toEqual(['backlog']);
    expect(groupSelection(f, inProgress)).toBe('none');
  });

  it('chips toggle, and "Clear all" also switches "Hide completed" off', () => {
    let f = toggleIn(EMPTY_FILTER, 'tagIds', 'tag-1');
    f = toggleIn(f, 'typeIds', 'type-2');
    f = toggleIn(toggleIn(f, 'priorities', 'low'), 'priorities', 'low');
    f = setDateBounds({ ...f, hideCompleted: true }, 'followUp', new Date(2025, 2, 3), null);
    expect(activeFilterCount(f)).toBe(4);
    expect(EMPTY_FILTER.tagIds).toEqual([]);
    expect(activeFilterCount(clearedFilter())).toBe(0);
    expect(clearedFilter().hideCompleted).toBe(false);
  });
});

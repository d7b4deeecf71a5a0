import { describe, expect, it } from 'vitest';
import type { Branch } from '@store/records';
import { clampSidebarWidth } from './geometry';
import { reorderedBranches } from './reorder';

const list: Branch[] = ['a', 'b', 'c', 'd'].map((id) => ({ id, name: id, leafs: [] }));

describe('sidebar rules', () => {
  it.each([
    ['down', 'a', 'c', ['b', 'c', 'a', 'd']],
    ['up', 'd', 'b', ['a', 'd', 'b', 'c']],
  ])('moves a dragged branch %s to the target place, shifting the rows between', (_dir, from, to, expected) => {
    expect(reorderedBranches(list, from, to)?.map((b) => b.id)).toEqual(expected);
  });

  it('changes nothing when dropped on itself or outside', () => {
    expect(reorderedBranches(list, 'b', 'b')).toBeNull();
    expect(reorderedBranches(list, 'b', null)).toBeNull();
  });

  it.each([
    [90, 150],
    [260.4, 260],
    [900, 400],
  ])('limits the sidebar width: %s → %s', (x, width) => {
    expect(clampSidebarWidth(x)).toBe(width);
  });
});

import { describe, expect, it } from 'vitest';
import type { Branch } from '@store/records';
import { closestRowInList } from './branchCollision';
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

  it('drops on the row nearest to the dragged centre, and nowhere outside the list', () => {
    const row = (i: number) => ({ top: i * 30, bottom: i * 30 + 30, left: 0, right: 200, width: 200, height: 30 });
    const droppableRects = new Map(['a', 'b', 'c'].map((id, i) => [id, row(i)]));
    const droppableContainers = ['a', 'b', 'c'].map((id) => ({ id, rect: { current: droppableRects.get(id) } })) as never;
    const at = (x: number, y: number) =>
      closestRowInList({
        active: {} as never,
        collisionRect: { top: y - 15, bottom: y + 15, left: x - 100, right: x + 100, width: 200, height: 30 },
        droppableRects,
        droppableContainers,
        pointerCoordinates: null,
      }).map((c) => c.id)[0];
    expect(at(100, 70)).toBe('c');
    expect(at(100, 20)).toBe('a');
    expect(at(100, 200)).toBeUndefined();
    expect(at(400, 40)).toBeUndefined();
  });
});

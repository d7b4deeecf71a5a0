import { describe, expect, it } from 'vitest';
import type { Branch, Leaf } from '@store/records';
import { initialWorkspaceState, type WorkspaceState } from '../state/workspace';
import { withLeafAppended, withLeafRemoved, withLeafReplaced } from './workspaceLeafs';

const t0 = new Date('2025-03-05T10:00:00.000Z');
const leaf = (id: string, title = id): Leaf => ({
  id,
  title,
  commentCount: 0, lastComment: null,
  createdAt: t0,
  updatedAt: t0,
  status: 'none',
  typeId: 'type-none',
  tags: [],
  followUpDate: null,
  followUpContact: '',
  priority: 'none',
});

function state(): WorkspaceState {
  const a: Branch = { id: 'client-a', name: 'A', leafs: [leaf('item-1'), leaf('item-2')] };
  const b: Branch = { id: 'client-b', name: 'B', leafs: [leaf('item-3')] };
  return {
    ...initialWorkspaceState(),
    branches: [a, b],
    selectedBranch: b,
    selectedItem: b.leafs[0],
    editingItem: b.leafs[0],
  };
}

describe('leaf state changes keep the selections on the current versions', () => {
  it('replacing a leaf refreshes selectedBranch, selectedItem and editingItem', () => {
    const s = state();
    const patch = withLeafReplaced(s, { ...leaf('item-3'), title: 'new' });
    expect(patch.branches[1].leafs[0].title).toBe('new');
    expect(patch.selectedBranch).toBe(patch.branches[1]);
    expect(patch.selectedItem?.title).toBe('new');
    expect(patch.editingItem?.title).toBe('new');
    expect(patch.branches[0]).toBe(s.branches[0]); // untouched branches keep their identity
  });

  it('appending puts the leaf last in its branch only', () => {
    const patch = withLeafAppended(state(), 'client-b', leaf('item-9'));
    expect(patch.branches[1].leafs.map((l) => l.id)).toEqual(['item-3', 'item-9']);
    expect(patch.selectedBranch?.leafs.map((l) => l.id)).toEqual(['item-3', 'item-9']);
    expect(patch.branches[0].leafs).toHaveLength(2);
  });

  it('removing a leaf drops it from its branch and from selectedItem', () => {
    const patch = withLeafRemoved(state(), 'item-3');
    expect(patch.branches[1].leafs).toEqual([]);
    expect(patch.selectedBranch?.leafs).toEqual([]);
    expect(patch.selectedItem).toBeNull();
  });
});

// A leaf with plain defaults for tests of the views' pure rules.
import type { Leaf } from '@store/records';

export function makeLeaf(over: Partial<Leaf> = {}): Leaf {
  const t = new Date(2025, 2, 1, 12, 0, 0);
  return {
    id: 'item-1',
    title: 'Leaf',
    notes: '',
    createdAt: t,
    updatedAt: t,
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    comments: [],
    ...over,
  };
}

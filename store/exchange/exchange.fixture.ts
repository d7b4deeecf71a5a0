// A small workspace to export and import in tests: two branches, a leaf
// with tags, a comment, a follow-up and a reference to another leaf.
import type { Branch, Comment, Leaf, LeafType, Tag, Template } from '../records';

export const TAGS: Tag[] = [
  { id: 'tag-1', name: 'Work' },
  { id: 'tag-2', name: 'urgent' },
  { id: 'tag-3', name: 'unused' },
];

export const LEAF_TYPES: LeafType[] = [
  { id: 'type-none', name: 'None', color: '#E0E0E0' },
  { id: 'type-1', name: 'Task', color: '#3B82F6' },
  { id: 'type-2', name: 'Meeting', color: '#10B981' },
];

const at = (iso: string) => new Date(iso);

const AGENDA: Comment = { id: 'comment-1', text: 'agenda sent', timestamp: at('2024-05-01T11:00:00.000Z') };

export function leaf(overrides: Partial<Leaf> = {}): Leaf {
  return {
    id: 'item-100',
    title: 'Kick-off',
    createdAt: at('2024-05-01T09:30:00.000Z'),
    updatedAt: at('2024-05-02T10:00:00.500Z'),
    status: 'planned',
    typeId: 'type-2',
    tags: [TAGS[1], TAGS[0]],
    followUpDate: at('2024-05-10T22:00:00.000Z'),
    followUpContact: 'Ann',
    priority: 'high',
    commentCount: 1,
    lastComment: AGENDA,
    ...overrides,
  };
}

/** A body holding a live reference to leaf item-200. */
export const REFERRING_NOTES =
  '{"root":{"children":[{"type":"leaf-reference","leafId":"item-200","version":1}],"type":"root","version":1}}';

export const BRANCHES: Branch[] = [
  {
    id: 'client-1',
    name: 'Acme',
    leafs: [leaf(), leaf({ id: 'item-101', title: 'Plain', tags: [], followUpDate: null, commentCount: 0, lastComment: null, typeId: 'type-9' })],
  },
  { id: 'client-2', name: 'Home', leafs: [leaf({ id: 'item-200', title: 'Garden', tags: [TAGS[1]], commentCount: 0, lastComment: null })] },
];

export const BODIES = new Map([
  ['item-100', REFERRING_NOTES],
  ['item-200', '{"root":{"children":[],"type":"root","version":1}}'],
]);

/** The threads of the leafs above: only item-100 has one. */
export const THREADS = new Map([['item-100', [AGENDA]]]);

export const TEMPLATES: Template[] = [{ id: 'tpl-1', name: 'Minutes', content: '{"root":{}}' }];

import { describe, expect, it } from 'vitest';
import type { Leaf, LeafType } from '@store/records';
import { REFERENCE_FIELDS, fieldLabel, referenceValue, shortLocalDate } from './fields';

const TYPES: LeafType[] = [{ id: 'type-task', name: 'Task', color: '#3b82f6' }];
const FOLLOW = new Date(2025, 2, 5, 9, 30);
const UPDATED = new Date(2025, 11, 24, 23, 59);

const full: Leaf = {
  id: 'item-7',
  title: 'Budget review',
  createdAt: new Date(2025, 0, 1),
  updatedAt: UPDATED,
  status: 'on-hold',
  typeId: 'type-task',
  tags: [
    { id: 'tag-1', name: 'Important' },
    { id: 'tag-2', name: 'finance' },
  ],
  followUpDate: FOLLOW,
  followUpContact: '',
  priority: 'high',
  commentCount: 2,
  lastComment: { id: 'comment-2', text: 'second', timestamp: new Date(2025, 0, 3) },
};
// The thread of `full`, read for the field that shows it all.
const THREAD = [{ id: 'comment-1', text: 'first', timestamp: new Date(2025, 0, 2) }, full.lastComment!];
const bare: Leaf = { ...full, status: 'none', typeId: 'type-gone', tags: [], followUpDate: null, priority: 'none', commentCount: 0, lastComment: null };

describe('referenceValue', () => {
  it.each([
    ['card', 'Budget review', 'Budget review'],
    ['title', 'Budget review', 'Budget review'],
    ['status', 'On Hold', 'None'],
    ['priority', 'High', '—'],
    ['followUpDate', FOLLOW.toLocaleDateString(), '—'],
    ['comment.last', 'second', 'No Comments'],
    ['comment.all', 'first | second', 'No Comments'],
    ['tags', 'Important, finance', '—'],
    ['type', 'Task', 'Leaf'],
    ['updatedAt', UPDATED.toLocaleDateString(), UPDATED.toLocaleDateString()],
    ['comment.first', '—', '—'],
  ])('%s: %j with every value, %j without', (field, withValues, without) => {
    expect(referenceValue(full, field, TYPES, THREAD)).toBe(withValues);
    expect(referenceValue(bare, field, TYPES, [])).toBe(without);
  });

  it('shows an unreadable date as none', () => {
    expect(shortLocalDate(new Date(Number.NaN))).toBe('—');
    expect(referenceValue({ ...full, updatedAt: new Date(Number.NaN) }, 'updatedAt', TYPES)).toBe('—');
  });
});

describe('fieldLabel', () => {
  it('names known fields by label in chooser order and unknown ones by key', () => {
    expect(REFERENCE_FIELDS.map((f) => f.key)).toEqual([
      'card', 'status', 'priority', 'title', 'followUpDate', 'comment.last', 'comment.all', 'tags', 'type', 'updatedAt',
    ]);
    expect(fieldLabel('followUpDate')).toBe('Follow-up Date');
    expect(fieldLabel('comment.first')).toBe('comment.first');
  });
});

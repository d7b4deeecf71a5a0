// The record every leaf made in the main window starts from.
import type { LeafWithNotes } from '@store/records';
import { makeId } from '@store/ids';

export function newLeafRecord(title: string, typeId: string, now: Date = new Date()): LeafWithNotes {
  return {
    id: makeId('item-'),
    title,
    notes: '',
    commentCount: 0,
    lastComment: null,
    createdAt: now,
    updatedAt: now,
    status: 'none',
    typeId,
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
  };
}

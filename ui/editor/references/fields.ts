// What a leaf reference shows of the other leaf: the fields it can name, their
// labels, and the value rule of each (the text a chip shows, copies and exports).
import type { Comment, Leaf, LeafType } from '@store/records';
import { statusLabel } from '@common/status';
import { findLeafType } from '@common/colors';

export const CARD_FIELD = 'card';
/** The one field whose text needs the leaf's whole thread, which its record does not carry. */
export const ALL_COMMENTS_FIELD = 'comment.all';

/** The fields in the order the field chooser lists them, the card first. */
export const REFERENCE_FIELDS: readonly { key: string; label: string }[] = [
  { key: CARD_FIELD, label: 'Note Card' },
  { key: 'status', label: 'Status' },
  { key: 'priority', label: 'Priority' },
  { key: 'title', label: 'Title' },
  { key: 'followUpDate', label: 'Follow-up Date' },
  { key: 'comment.last', label: 'Last Comment' },
  { key: ALL_COMMENTS_FIELD, label: 'All Comments' },
  { key: 'tags', label: 'Tags' },
  { key: 'type', label: 'Type' },
  { key: 'updatedAt', label: 'Updated' },
];

const NOTHING = '—';
const NO_COMMENTS = 'No Comments';

/** A field's label; an unknown key is named by itself. */
export function fieldLabel(key: string): string {
  return REFERENCE_FIELDS.find((f) => f.key === key)?.label ?? key;
}

/** The system's short local date; "—" for none or an unreadable moment. */
export function shortLocalDate(date: Date | null | undefined): string {
  if (!date || Number.isNaN(date.getTime())) return NOTHING;
  return date.toLocaleDateString();
}

/** "high" -> "High"; the status catalogue's ids are shown the same way in lists. */
export function capitalized(id: string): string {
  return id ? id.charAt(0).toUpperCase() + id.slice(1) : id;
}

export function priorityText(id: string): string {
  return !id || id === 'none' ? NOTHING : capitalized(id);
}

/** The type's name, or null when the leaf names no known type. */
export function typeName(leaf: Leaf, leafTypes: readonly LeafType[]): string | null {
  return findLeafType(leafTypes, leaf.typeId)?.name ?? null;
}

export function tagsText(leaf: Leaf): string {
  return leaf.tags.length === 0 ? NOTHING : leaf.tags.map((t) => t.name).join(', ');
}

/**
 * The text a reference shows for one field of a leaf (the card's is its
 * title). ALL_COMMENTS_FIELD takes the leaf's thread, read for it (oldest first).
 */
export function referenceValue(leaf: Leaf, field: string, leafTypes: readonly LeafType[], thread: readonly Comment[] = []): string {
  switch (field) {
    case CARD_FIELD:
    case 'title':
      return leaf.title;
    case 'status':
      return statusLabel(leaf.status);
    case 'priority':
      return priorityText(leaf.priority);
    case 'followUpDate':
      return shortLocalDate(leaf.followUpDate);
    case 'comment.last':
      return leaf.lastComment ? leaf.lastComment.text : NO_COMMENTS;
    case ALL_COMMENTS_FIELD:
      return thread.length === 0 ? NO_COMMENTS : thread.map((c) => c.text).join(' | ');
    case 'tags':
      return tagsText(leaf);
    case 'type':
      return typeName(leaf, leafTypes) ?? 'Leaf';
    case 'updatedAt':
      return shortLocalDate(leaf.updatedAt);
    default:
      return NOTHING;
  }
}

/** What a reference to a leaf that is not in the context shows as text. */
export const NOT_FOUND_TEXT = '[ref not found]';

// Rows as the SQL service returns them (objects keyed by column name) and
// their records. Dates are the only conversion.
import type { RowLists } from './connection';
import { fromIsoText, toIsoText } from './dates';
import type { Comment, Leaf, LeafWithNotes, Tag, Template } from './records';
import { bodyText, type StoredBody } from './storedBody';

export interface ClientRow {
  id: string;
  name: string;
}

/** An `items` row without `notes`, as the metadata reads select it, with the summary of its comments. */
export interface ItemRow {
  id: string;
  client_id: string;
  title: string;
  created_at: string;
  updated_at: string;
  status: string;
  type_id: string;
  follow_up_date: string | null;
  follow_up_contact: string;
  priority: string;
  comment_count: number;
  /** The last comment's fields; null when comment_count is 0. */
  last_comment_id: string | null;
  last_comment_text: string | null;
  last_comment_at: string | null;
}

export interface ItemRowWithNotes extends ItemRow {
  notes: StoredBody;
}

// The last comment of the leaf of the row (FROM items, not aliased): the
// newest, and of equal times the one stored last. Read through the
// (item_id, timestamp) index, it is one lookup per leaf, not a sort.
const lastComment = (column: string) =>
  `(SELECT ${column} FROM comments WHERE item_id = items.id ORDER BY timestamp DESC, rowid DESC LIMIT 1)`;

/**
 * Every column of `items` but `notes`, and the summary of the leaf's
 * comments instead of the comments: what the reads of leaf records select
 * from `items` (not aliased).
 */
export const LEAF_COLUMNS =
  'id, client_id, title, created_at, updated_at, status, type_id, follow_up_date, follow_up_contact, priority, ' +
  '(SELECT count(*) FROM comments WHERE item_id = items.id) AS comment_count, ' +
  `${lastComment('id')} AS last_comment_id, ${lastComment('text')} AS last_comment_text, ${lastComment('timestamp')} AS last_comment_at`;

/** The names LEAF_COLUMNS gives its columns, in its order. */
export const ITEM_KEYS: readonly (keyof ItemRow)[] = [
  'id', 'client_id', 'title', 'created_at', 'updated_at', 'status', 'type_id', 'follow_up_date', 'follow_up_contact', 'priority',
  'comment_count', 'last_comment_id', 'last_comment_text', 'last_comment_at',
];

/**
 * Lists-form rows as objects of the named columns, typed as `select<T>`
 * types its rows (a column the answer lacks is an error, not a row of
 * undefined values). Each object gets the same keys in the same order,
 * which keeps the engine's property access fast.
 */
export function rowsFromLists<T extends object>(lists: RowLists, keys: readonly (keyof T & string)[]): T[] {
  const at = keys.map((key) => {
    const i = lists.columns.indexOf(key);
    if (i < 0) throw new Error(`The answer has no column "${key}"`);
    return i;
  });
  return lists.rows.map((values) => {
    const row: Record<string, unknown> = {};
    for (let k = 0; k < keys.length; k++) row[keys[k]] = values[at[k]];
    return row as T;
  });
}

export interface CommentRow {
  id: string;
  item_id: string;
  text: string;
  timestamp: string;
}

export type TagRow = Tag;
export type TemplateRow = Template;

/** A leaf from its row, with its tags from their own table. */
export function leafFromRow(row: ItemRow, tags: Tag[]): Leaf {
  return {
    id: row.id,
    title: row.title,
    createdAt: fromIsoText(row.created_at),
    updatedAt: fromIsoText(row.updated_at),
    status: row.status,
    typeId: row.type_id,
    tags,
    followUpDate: row.follow_up_date ? fromIsoText(row.follow_up_date) : null,
    followUpContact: row.follow_up_contact,
    priority: row.priority,
    commentCount: row.comment_count,
    lastComment:
      row.comment_count === 0
        ? null
        : commentFromRow({ id: row.last_comment_id!, item_id: row.id, text: row.last_comment_text!, timestamp: row.last_comment_at! }),
  };
}

export function leafWithNotesFromRow(row: ItemRowWithNotes, tags: Tag[]): LeafWithNotes {
  return { ...leafFromRow(row, tags), notes: bodyText(row.notes) };
}

export function commentFromRow(row: CommentRow): Comment {
  return { id: row.id, text: row.text, timestamp: fromIsoText(row.timestamp) };
}

export function tagFromRow(row: TagRow): Tag {
  return { id: row.id, name: row.name };
}

export function templateFromRow(row: TemplateRow): Template {
  return { id: row.id, name: row.name, content: row.content };
}

export function followUpText(date: Date | null): string | null {
  return date ? toIsoText(date) : null;
}

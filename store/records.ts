// The records every window works with. The database keeps older names: a
// branch is a row of `clients`, a leaf a row of `items`.

/** A leaf's thread entry. Editing changes `text` only, never `timestamp`. */
export interface Comment {
  id: string;
  text: string;
  timestamp: Date;
}

/** Tag names are unique among all tags (byte-wise, so "Work" and "work" differ). */
export interface Tag {
  id: string;
  name: string;
}

/** A user-defined leaf category; lives in the configuration record, not the database. */
export interface LeafType {
  id: string;
  name: string;
  color: string; // "#" and six hexadecimal digits
}

/** The fallback type of every new leaf; it can be recoloured but never deleted or renamed. */
export const NONE_TYPE_ID = 'type-none';

/** The None type as a fresh list starts with it. */
export const NONE_LEAF_TYPE: Readonly<LeafType> = Object.freeze({ id: NONE_TYPE_ID, name: 'None', color: '#E0E0E0' });

/** The configuration record's name for a leaf type. */
export type ItemType = LeafType;

/**
 * A leaf without its body: what every window holds for every leaf. Writing
 * one (updateItem) never touches the stored notes.
 */
export interface Leaf {
  id: string;
  title: string;
  createdAt: Date;
  updatedAt: Date;
  /** One of STATUS_IDS; rows inserted without a status hold "todo", which is kept. */
  status: string;
  /** May name a leaf type that no longer exists; kept as it is. */
  typeId: string;
  /** Ordered by name when read. */
  tags: Tag[];
  followUpDate: Date | null;
  followUpContact: string;
  /** One of PRIORITY_IDS. */
  priority: string;
  /**
   * The thread is read only when something shows or writes it whole
   * (getComments); the record carries what lists show of it: how many
   * comments it has and its last one (the newest; of equal times the one
   * stored last), null when it has none.
   */
  commentCount: number;
  lastComment: Comment | null;
}

/**
 * A leaf with its body, as getItem reads it (or a new leaf with its first
 * body). Only this form can write notes, so a body never read cannot be
 * written over.
 */
export interface LeafWithNotes extends Leaf {
  /** Editor document as JSON text, or "" for a leaf never edited. */
  notes: string;
}

/**
 * A leaf with its body and its whole thread (oldest first): what a new row
 * is written from and what exchange files carry. It has no summary of the
 * thread: the thread itself is there.
 */
export interface WholeLeaf extends Omit<LeafWithNotes, 'commentCount' | 'lastComment'> {
  comments: Comment[];
}

/** What a leaf record says of a thread in stored order (as getComments reads it): its length and its last entry. */
export function threadSummary(thread: readonly Comment[]): Pick<Leaf, 'commentCount' | 'lastComment'> {
  return { commentCount: thread.length, lastComment: thread.at(-1) ?? null };
}

/** The record without its body, as windows keep it in memory. */
export function leafRecord(leaf: Leaf): Leaf {
  if (!('notes' in leaf)) return leaf;
  const { notes: _body, ...record } = leaf as LeafWithNotes;
  return record;
}

export interface Branch {
  id: string;
  name: string;
  /** Most recently changed first when read; never written with the branch. */
  leafs: Leaf[];
}

export interface Template {
  id: string;
  name: string;
  /** Editor document as JSON text, "" for a new template. */
  content: string;
}

/** The host's configuration record; keys exactly as the host exchanges them. */
export interface AppConfig {
  storage_location: string | null;
  item_types: ItemType[];
  dark_mode: boolean;
  version: string;
  branch_order: string[];
  default_leaf_type: string | null;
  last_branch_id: string | null;
}

export interface WindowSize {
  width: number;
  height: number;
}

/** The status catalogue, in display order. New leafs get "none". */
export const STATUS_IDS = [
  'none',
  'proposed',
  'mention',
  'backlog',
  'planned',
  'ready',
  'development',
  'review',
  'testing',
  'assigned',
  'blocked',
  'on-hold',
  'complete',
] as const;

export type StatusId = (typeof STATUS_IDS)[number];

/** Ascending. New leafs get "none", as does a row inserted without one. */
export const PRIORITY_IDS = ['none', 'low', 'medium', 'high', 'priority'] as const;

export type PriorityId = (typeof PRIORITY_IDS)[number];

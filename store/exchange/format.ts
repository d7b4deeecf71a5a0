// The exchange file (.vtx): one JSON object, a branch export or a full
// backup, written with two-space indentation and no newline at the end.
// Writers build every object key by key, so the keys come out in the
// file's order whatever order the records in memory have.
import { toIsoText } from '../dates';
import type { Branch, Comment, Leaf, LeafType, Tag, Template } from '../records';

export const EXCHANGE_VERSION = '2.0.0';

export interface ExchangeComment {
  id: string;
  text: string;
  timestamp: string;
}

export interface ExchangeLeaf {
  id: string;
  title: string;
  notes: string;
  createdAt: string;
  updatedAt: string;
  status: string;
  typeId: string;
  tags: Tag[];
  followUpDate: string | null;
  followUpContact: string;
  priority: string;
  comments: ExchangeComment[];
}

export interface ExchangeBranch {
  id: string;
  name: string;
  leafs: ExchangeLeaf[];
}

export interface BranchExportFile {
  type: 'branch';
  version: string;
  exportedAt: string;
  branch: ExchangeBranch;
  tags: Tag[];
  leafTypes: LeafType[];
}

export interface BackupSettings {
  darkMode: boolean;
  /** null when there is no default leaf type. */
  defaultLeafType: string | null;
  /** Branch ids in sidebar order. */
  branchOrder: string[];
}

export interface FullBackupFile {
  type: 'full';
  version: string;
  exportedAt: string;
  config: { leafTypes: LeafType[] } & BackupSettings;
  branches: ExchangeBranch[];
  tags: Tag[];
  templates: Template[];
}

export type ExchangeFile = BranchExportFile | FullBackupFile;

/** Leaf bodies by leaf id; a leaf missing from it is written with empty notes. */
export type Bodies = ReadonlyMap<string, string>;

/** Whole threads by leaf id, oldest first; a leaf missing from it is written without comments. */
export type Threads = ReadonlyMap<string, readonly Comment[]>;

const tagObject = (tag: Tag): Tag => ({ id: tag.id, name: tag.name });
const leafTypeObject = (type: LeafType): LeafType => ({ id: type.id, name: type.name, color: type.color });
const templateObject = (t: Template): Template => ({ id: t.id, name: t.name, content: t.content });

function commentObject(comment: Comment): ExchangeComment {
  return { id: comment.id, text: comment.text, timestamp: toIsoText(comment.timestamp) };
}

export function exchangeLeaf(leaf: Leaf, notes: string, comments: readonly Comment[]): ExchangeLeaf {
  return {
    id: leaf.id,
    title: leaf.title,
    notes,
    createdAt: toIsoText(leaf.createdAt),
    updatedAt: toIsoText(leaf.updatedAt),
    status: leaf.status,
    typeId: leaf.typeId,
    tags: leaf.tags.map(tagObject),
    followUpDate: leaf.followUpDate ? toIsoText(leaf.followUpDate) : null,
    followUpContact: leaf.followUpContact,
    priority: leaf.priority,
    comments: comments.map(commentObject),
  };
}

function exchangeBranch(branch: Branch, bodies: Bodies, threads: Threads): ExchangeBranch {
  return { id: branch.id, name: branch.name, leafs: branch.leafs.map((l) => exchangeLeaf(l, bodies.get(l.id) ?? '', threads.get(l.id) ?? [])) };
}

/** The branch with its leafs, the tags those leafs carry (in the tag list's order) and every leaf type. */
export function branchExport(
  branch: Branch,
  bodies: Bodies,
  threads: Threads,
  tags: readonly Tag[],
  leafTypes: readonly LeafType[],
  now: Date,
): BranchExportFile {
  const used = new Set(branch.leafs.flatMap((l) => l.tags.map((t) => t.id)));
  return {
    type: 'branch',
    version: EXCHANGE_VERSION,
    exportedAt: toIsoText(now),
    branch: exchangeBranch(branch, bodies, threads),
    tags: tags.filter((t) => used.has(t.id)).map(tagObject),
    leafTypes: leafTypes.map(leafTypeObject),
  };
}

export function fullBackup(
  branches: readonly Branch[],
  bodies: Bodies,
  threads: Threads,
  tags: readonly Tag[],
  leafTypes: readonly LeafType[],
  templates: readonly Template[],
  settings: BackupSettings,
  now: Date,
): FullBackupFile {
  return {
    type: 'full',
    version: EXCHANGE_VERSION,
    exportedAt: toIsoText(now),
    config: {
      leafTypes: leafTypes.map(leafTypeObject),
      darkMode: settings.darkMode,
      defaultLeafType: settings.defaultLeafType,
      branchOrder: [...settings.branchOrder],
    },
    branches: branches.map((b) => exchangeBranch(b, bodies, threads)),
    tags: tags.map(tagObject),
    templates: templates.map(templateObject),
  };
}

/** The file's text: two spaces per level, no newline after the closing brace. */
export function exchangeText(file: ExchangeFile): string {
  return JSON.stringify(file, null, 2);
}

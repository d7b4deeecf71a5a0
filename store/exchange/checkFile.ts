// Turns a parsed exchange file into records, checking every value on the
// way, before anything is written: a file with a wrong type inside, a
// missing list or a time that is no time is refused as a whole, with the
// place of the fault in the reason ("branches[1].leafs[0].createdAt ...").
import { fromIsoText } from '../dates';
import type { Comment, LeafType, Tag, Template, WholeLeaf } from '../records';
import type { BackupSettings } from './format';
import type { ExchangeHeader } from './header';

export interface CheckedBranch {
  id: string;
  name: string;
  leafs: WholeLeaf[];
}

export interface CheckedBranchExport {
  branch: CheckedBranch;
  tags: Tag[];
  leafTypes: LeafType[];
}

export interface CheckedFullBackup {
  config: { leafTypes: LeafType[] } & BackupSettings;
  branches: CheckedBranch[];
  tags: Tag[];
  templates: Template[];
}

type Obj = Record<string, unknown>;

function fail(where: string, what: string): never {
  throw new Error(`${where} ${what}`);
}

function describe(value: unknown): string {
  if (value === undefined) return 'missing';
  const text = JSON.stringify(value) ?? String(value);
  return text.length > 60 ? text.slice(0, 57) + '...' : text;
}

function object(value: unknown, where: string): Obj {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) fail(where, `is not an object (${describe(value)})`);
  return value as Obj;
}

function list(value: unknown, where: string): unknown[] {
  if (!Array.isArray(value)) fail(where, `is not a list (${describe(value)})`);
  return value;
}

function text(value: unknown, where: string): string {
  if (typeof value !== 'string') fail(where, `is not a text (${describe(value)})`);
  return value;
}

function time(value: unknown, where: string): Date {
  const date = typeof value === 'string' ? fromIsoText(value) : null;
  if (!date || Number.isNaN(date.getTime())) fail(where, `is not a valid time (${describe(value)})`);
  return date;
}

function tag(value: unknown, where: string): Tag {
  const o = object(value, where);
  return { id: text(o.id, where + '.id'), name: text(o.name, where + '.name') };
}

function leafType(value: unknown, where: string): LeafType {
  const o = object(value, where);
  return { id: text(o.id, where + '.id'), name: text(o.name, where + '.name'), color: text(o.color, where + '.color') };
}

function comment(value: unknown, where: string): Comment {
  const o = object(value, where);
  return { id: text(o.id, where + '.id'), text: text(o.text, where + '.text'), timestamp: time(o.timestamp, where + '.timestamp') };
}

function leaf(value: unknown, where: string): WholeLeaf {
  const o = object(value, where);
  const followUp = o.followUpDate;
  return {
    id: text(o.id, where + '.id'),
    title: text(o.title, where + '.title'),
    notes: text(o.notes, where + '.notes'),
    createdAt: time(o.createdAt, where + '.createdAt'),
    updatedAt: time(o.updatedAt, where + '.updatedAt'),
    status: text(o.status, where + '.status'),
    typeId: text(o.typeId, where + '.typeId'),
    tags: list(o.tags, where + '.tags').map((t, i) => tag(t, `${where}.tags[${i}]`)),
    // No follow-up: null, an empty text, or the key left out.
    followUpDate: followUp === undefined || followUp === null || followUp === '' ? null : time(followUp, where + '.followUpDate'),
    followUpContact: text(o.followUpContact, where + '.followUpContact'),
    priority: text(o.priority, where + '.priority'),
    comments: list(o.comments, where + '.comments').map((c, i) => comment(c, `${where}.comments[${i}]`)),
  };
}

function branch(value: unknown, where: string): CheckedBranch {
  const o = object(value, where);
  return {
    id: text(o.id, where + '.id'),
    name: text(o.name, where + '.name'),
    leafs: list(o.leafs, where + '.leafs').map((l, i) => leaf(l, `${where}.leafs[${i}]`)),
  };
}

export function checkBranchExport(file: ExchangeHeader): CheckedBranchExport {
  return {
    branch: branch(file.branch, 'branch'),
    tags: list(file.tags, 'tags').map((t, i) => tag(t, `tags[${i}]`)),
    leafTypes: list(file.leafTypes, 'leafTypes').map((t, i) => leafType(t, `leafTypes[${i}]`)),
  };
}

export function checkFullBackup(file: ExchangeHeader): CheckedFullBackup {
  const config = object(file.config, 'config');
  if (typeof config.darkMode !== 'boolean') fail('config.darkMode', `is not true or false (${describe(config.darkMode)})`);
  const defaultLeafType = config.defaultLeafType;
  return {
    config: {
      leafTypes: list(config.leafTypes, 'config.leafTypes').map((t, i) => leafType(t, `config.leafTypes[${i}]`)),
      darkMode: config.darkMode,
      defaultLeafType: defaultLeafType === undefined || defaultLeafType === null ? null : text(defaultLeafType, 'config.defaultLeafType'),
      branchOrder: list(config.branchOrder, 'config.branchOrder').map((id, i) => text(id, `config.branchOrder[${i}]`)),
    },
    branches: list(file.branches, 'branches').map((b, i) => branch(b, `branches[${i}]`)),
    tags: list(file.tags, 'tags').map((t, i) => tag(t, `tags[${i}]`)),
    templates: list(file.templates, 'templates').map((t, i) => {
      const o = object(t, `templates[${i}]`);
      return { id: text(o.id, `templates[${i}].id`), name: text(o.name, `templates[${i}].name`), content: text(o.content, `templates[${i}].content`) };
    }),
  };
}

/** The number of leafs the file's branch holds, for the confirmation (0 when it has none or no list). */
export function branchLeafCount(file: ExchangeHeader): number {
  const b = file.branch;
  const leafs = typeof b === 'object' && b !== null ? (b as Obj).leafs : undefined;
  return Array.isArray(leafs) ? leafs.length : 0;
}

/** The name of the file's branch for the confirmation, "" when it has none. */
export function branchName(file: ExchangeHeader): string {
  const b = file.branch;
  const name = typeof b === 'object' && b !== null ? (b as Obj).name : undefined;
  return typeof name === 'string' ? name : '';
}

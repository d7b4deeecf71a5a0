// The stored form of every node type the editor knows: its kind, which sets
// the common keys, and its own keys in the order they are written. A key
// with `omit` is left out when `omit` says its value is the default.

export type NodeKind = 'element' | 'text' | 'decorator' | 'block-decorator' | 'linebreak' | 'reference';

export type OwnKey = { name: string; omit?: (value: unknown) => boolean };

export type NodeSpec = { kind: NodeKind; own: readonly OwnKey[] };

const absent = (v: unknown) => v === undefined || v === null;
const absentOrEmpty = (v: unknown) => absent(v) || v === '';
const absentOrZero = (v: unknown) => absent(v) || v === 0;
const notBoolean = (v: unknown) => typeof v !== 'boolean';
const notTrue = (v: unknown) => v !== true;
const emptyList = (v: unknown) => !Array.isArray(v) || v.length === 0;
const topAlign = (v: unknown) => v !== 'middle' && v !== 'bottom';

const key = (name: string, omit?: (value: unknown) => boolean): OwnKey => ({ name, omit });

const LIST_KEYS = [key('listType'), key('start'), key('tag')];
const LINK_KEYS = [key('rel'), key('target'), key('title'), key('url')];

export const CATALOGUE: Readonly<Record<string, NodeSpec>> = {
  root: { kind: 'element', own: [] },
  paragraph: { kind: 'element', own: [] },
  text: { kind: 'text', own: [] },
  linebreak: { kind: 'linebreak', own: [] },
  tab: { kind: 'text', own: [] },
  heading: { kind: 'element', own: [key('tag')] },
  quote: { kind: 'element', own: [] },
  list: { kind: 'element', own: LIST_KEYS },
  listitem: { kind: 'element', own: [key('checked', notBoolean), key('value')] },
  'task-list': { kind: 'element', own: LIST_KEYS },
  code: { kind: 'element', own: [key('language', absentOrEmpty), key('theme', absentOrEmpty)] },
  'code-highlight': { kind: 'text', own: [key('highlightType', absentOrEmpty)] },
  link: { kind: 'element', own: LINK_KEYS },
  autolink: { kind: 'element', own: [...LINK_KEYS, key('isUnlinked')] },
  hashtag: { kind: 'text', own: [] },
  mark: { kind: 'element', own: [key('ids')] },
  overflow: { kind: 'element', own: [] },
  horizontalrule: { kind: 'decorator', own: [] },
  table: {
    kind: 'element',
    own: [
      key('colWidths'),
      key('frozenColumnCount', absentOrZero),
      key('frozenRowCount', absentOrZero),
      key('rowStriping', notTrue),
    ],
  },
  tablerow: { kind: 'element', own: [key('height', absentOrZero)] },
  tablecell: {
    kind: 'element',
    own: [
      key('verticalAlign', topAlign),
      key('backgroundColor'),
      key('colSpan'),
      key('headerState'),
      key('rowSpan'),
      key('width', absent),
    ],
  },
  image: {
    kind: 'decorator',
    own: [
      key('altText'),
      key('caption'),
      key('height'),
      key('maxWidth'),
      key('showCaption'),
      key('src'),
      key('width'),
    ],
  },
  equation: { kind: 'decorator', own: [key('equation'), key('inline')] },
  whiteboard: { kind: 'decorator', own: [key('data'), key('height', absent), key('width', absent)] },
  sticky: { kind: 'decorator', own: [key('caption'), key('color'), key('xOffset'), key('yOffset')] },
  poll: { kind: 'decorator', own: [key('question', absentOrEmpty), key('options', emptyList)] },
  mention: { kind: 'text', own: [key('mentionName')] },
  emoji: { kind: 'text', own: [key('className')] },
  keyword: { kind: 'text', own: [] },
  autocomplete: { kind: 'text', own: [key('uuid')] },
  specialText: { kind: 'text', own: [] },
  tweet: { kind: 'block-decorator', own: [key('id')] },
  youtube: { kind: 'block-decorator', own: [key('videoID')] },
  figma: { kind: 'block-decorator', own: [key('documentID')] },
  'collapsible-container': { kind: 'element', own: [key('open')] },
  'collapsible-title': { kind: 'element', own: [] },
  'collapsible-content': { kind: 'element', own: [] },
  'layout-container': { kind: 'element', own: [key('templateColumns')] },
  'layout-item': { kind: 'element', own: [] },
  'page-break': { kind: 'decorator', own: [] },
  datetime: { kind: 'decorator', own: [key('dateTime')] },
  'leaf-reference': { kind: 'reference', own: [key('leafId'), key('field')] },
};

/** Element types whose empty-element text format and style are always written. */
export const ALWAYS_TEXT_FORMAT = new Set(['paragraph']);

export const DEFAULT_COLUMN_WIDTH = 92;

/** The text format bits of the stored form (`format` of text, `textFormat` of elements). */
export const TEXT_FORMAT_BITS = {
  bold: 1,
  italic: 2,
  strikethrough: 4,
  underline: 8,
  code: 16,
  subscript: 32,
  superscript: 64,
  highlight: 128,
  lowercase: 256,
  uppercase: 512,
  capitalize: 1024,
} as const;

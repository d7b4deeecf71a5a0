import type { EditorThemeClasses } from 'lexical';

// Class names the editor puts on the DOM it draws; the look itself lives in
// the editor stylesheet so that dark mode can override it in one place.
export const editorTheme: EditorThemeClasses = {
  paragraph: 've-paragraph',
  quote: 've-quote',
  heading: { h1: 've-h1', h2: 've-h2', h3: 've-h3', h4: 've-h4', h5: 've-h5', h6: 've-h6' },
  list: {
    ul: 've-ul',
    ol: 've-ol',
    checklist: 've-checklist',
    listitem: 've-listitem',
    listitemChecked: 've-listitem-checked',
    listitemUnchecked: 've-listitem-unchecked',
    nested: { listitem: 've-nested-listitem' },
  },
  link: 've-link',
  hashtag: 've-hashtag',
  mark: 've-mark',
  code: 've-code',
  codeHighlight: {
    atrule: 've-tok-attr', attr: 've-tok-attr', boolean: 've-tok-property', builtin: 've-tok-selector',
    cdata: 've-tok-comment', char: 've-tok-selector', class: 've-tok-function', 'class-name': 've-tok-function',
    comment: 've-tok-comment', constant: 've-tok-property', deleted: 've-tok-property', doctype: 've-tok-comment',
    entity: 've-tok-operator', function: 've-tok-function', important: 've-tok-variable', inserted: 've-tok-selector',
    keyword: 've-tok-attr', namespace: 've-tok-variable', number: 've-tok-property', operator: 've-tok-operator',
    prolog: 've-tok-comment', property: 've-tok-property', punctuation: 've-tok-punctuation', regex: 've-tok-variable',
    selector: 've-tok-selector', string: 've-tok-selector', symbol: 've-tok-property', tag: 've-tok-property',
    url: 've-tok-operator', variable: 've-tok-variable',
  },
  table: 've-table',
  tableRow: 've-table-row',
  tableCell: 've-table-cell',
  tableCellHeader: 've-table-cell-header',
  tableRowStriping: 've-table-striping',
  tableScrollableWrapper: 've-table-scroll',
  tableSelection: 've-table-selection',
  tableCellSelected: 've-table-cell-selected',
  tableFrozenRow: 've-table-frozen-row',
  tableFrozenColumn: 've-table-frozen-column',
  hr: 've-hr',
  text: {
    bold: 've-bold',
    italic: 've-italic',
    underline: 've-underline',
    strikethrough: 've-strikethrough',
    underlineStrikethrough: 've-underline-strikethrough',
    code: 've-text-code',
    subscript: 've-subscript',
    superscript: 've-superscript',
    highlight: 've-highlight',
    lowercase: 've-lowercase',
    uppercase: 've-uppercase',
    capitalize: 've-capitalize',
  },
  embedBlock: { base: 've-embed', focus: 've-embed-focus' },
};

// Classes our own nodes put on the DOM they draw (the framework's nodes take
// theirs from the theme above).
export const NODE_CLASS = {
  image: 've-image',
  mention: 've-mention',
  keyword: 've-keyword',
} as const;

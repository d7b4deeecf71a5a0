import type { EditorState, LexicalEditor } from 'lexical';
import { ALWAYS_TEXT_FORMAT, CATALOGUE } from './catalogue';
import { columnCount, fillColumnWidths } from './columns';

type Json = Record<string, unknown>;

const isObject = (v: unknown): v is Json => !!v && typeof v === 'object' && !Array.isArray(v);

// The stored text does not depend on how the framework happens to order or
// fill its own export: every node is written again here, key by key, in the
// order of the catalogue, leaving out the optional keys at their defaults.

function tableColumns(table: Json): number {
  const rows = Array.isArray(table.children) ? table.children : [];
  return columnCount(
    rows.filter(isObject).map((row) =>
      (Array.isArray(row.children) ? row.children : [])
        .filter(isObject)
        .map((cell) => (typeof cell.colSpan === 'number' ? cell.colSpan : 1)),
    ),
  );
}

function canonicalValue(node: Json, name: string, value: unknown): unknown {
  if (name === 'caption' && isObject(value) && isObject(value.editorState)) {
    return { editorState: canonicalDocument(value.editorState) };
  }
  if (name === 'options' && node.type === 'poll' && Array.isArray(value)) {
    return value.map((o: Json) => ({ text: o.text, uid: o.uid, votes: o.votes }));
  }
  return value;
}

export function canonicalNode(node: Json): Json {
  const type = node.type as string;
  const spec = CATALOGUE[type];
  if (!spec) return node;
  const out: Json = {};
  const state = () => {
    if (node.$ !== undefined) out.$ = node.$;
  };
  switch (spec.kind) {
    case 'reference':
      for (const { name } of spec.own) out[name] = node[name];
      out.type = type;
      out.version = node.version ?? 1;
      return out;
    case 'element': {
      const children = Array.isArray(node.children) ? node.children : [];
      out.children = children.map((c) => (isObject(c) ? canonicalNode(c) : c));
      out.direction = node.direction ?? null;
      out.format = node.format ?? '';
      out.indent = node.indent ?? 0;
      out.type = type;
      out.version = node.version ?? 1;
      state();
      if (ALWAYS_TEXT_FORMAT.has(type)) {
        out.textFormat = node.textFormat ?? 0;
        out.textStyle = node.textStyle ?? '';
      } else {
        if (typeof node.textFormat === 'number' && node.textFormat !== 0) out.textFormat = node.textFormat;
        if (typeof node.textStyle === 'string' && node.textStyle !== '') out.textStyle = node.textStyle;
      }
      break;
    }
    case 'text':
      out.detail = node.detail ?? 0;
      out.format = node.format ?? 0;
      out.mode = node.mode ?? 'normal';
      out.style = node.style ?? '';
      out.text = node.text ?? '';
      out.type = type;
      out.version = node.version ?? 1;
      state();
      break;
    case 'block-decorator':
      out.type = type;
      out.version = node.version ?? 1;
      state();
      out.format = node.format ?? '';
      break;
    default:
      out.type = type;
      out.version = node.version ?? 1;
      state();
  }
  for (const { name, omit } of spec.own) {
    let value = node[name];
    if (type === 'table' && name === 'colWidths') {
      const columns = tableColumns(node);
      if (!Array.isArray(value) || value.length !== columns) value = fillColumnWidths(value as unknown[], columns);
    }
    if (omit?.(value) || value === undefined) continue;
    out[name] = canonicalValue(node, name, value);
  }
  return out;
}

export function canonicalDocument(doc: Json): Json {
  return { root: isObject(doc.root) ? canonicalNode(doc.root) : doc.root };
}

/** The stored text of a document: compact JSON in the canonical key order. */
export function serializeDocument(state: EditorState): string {
  return JSON.stringify(canonicalDocument(state.toJSON() as unknown as Json));
}

export function serializeEditor(editor: LexicalEditor): string {
  return serializeDocument(editor.getEditorState());
}

// Reading a stored body as a document of the catalogue, without the editor
// framework: the main window compares documents (tag removal, dialog saves)
// long before it loads the editor, and must not load it only for that.
import type { SerializedEditorState } from 'lexical';
import { ALWAYS_TEXT_FORMAT, CATALOGUE } from './catalogue';
import { cleanStoredNode } from './cleanStored';

type Json = Record<string, unknown>;

const isObject = (v: unknown): v is Json => !!v && typeof v === 'object' && !Array.isArray(v);

/**
 * The body read as a document of the catalogue, with the keys the short
 * stored form leaves out filled with their defaults; null when the text is
 * no such document.
 */
export function readDocumentJson(value: unknown): SerializedEditorState | null {
  if (!isObject(value) || !isObject(value.root) || value.root.type !== 'root') return null;
  const root = fillNode(value.root);
  if (!root) return null;
  // The framework cannot hold a document without any block: an empty
  // document is one empty paragraph.
  if ((root.children as Json[]).length === 0) root.children = [fillNode({ type: 'paragraph', children: [] })];
  return { root } as unknown as SerializedEditorState;
}

function fillNode(node: Json): Json | null {
  const type = node.type;
  if (typeof type !== 'string') return null;
  const spec = CATALOGUE[type];
  if (!spec) return null;
  const out: Json = { ...node };
  if (out.version === undefined) out.version = 1;
  if (spec.kind === 'element') {
    const children = node.children ?? [];
    if (!Array.isArray(children)) return null;
    const filled: Json[] = [];
    for (const child of children) {
      const c = isObject(child) ? fillNode(child) : null;
      if (!c) return null;
      filled.push(c);
    }
    out.children = filled;
    if (out.direction === undefined) out.direction = null;
    if (out.format === undefined) out.format = '';
    if (out.indent === undefined) out.indent = 0;
    if (ALWAYS_TEXT_FORMAT.has(type)) {
      if (out.textFormat === undefined) out.textFormat = 0;
      if (out.textStyle === undefined) out.textStyle = '';
    }
  } else if (spec.kind === 'text') {
    if (typeof node.text !== 'string') return null;
    if (out.detail === undefined) out.detail = 0;
    if (out.format === undefined) out.format = 0;
    if (out.mode === undefined) out.mode = 'normal';
    if (out.style === undefined) out.style = '';
  } else if (spec.kind === 'block-decorator') {
    if (out.format === undefined) out.format = '';
  }
  if (type === 'heading' && out.tag === undefined) out.tag = 'h1';
  if (type === 'listitem' && out.value === undefined) out.value = 1;
  if ((type === 'list' || type === 'task-list') && out.start === undefined) out.start = 1;
  if (type === 'list' && out.listType === undefined) out.listType = out.tag === 'ol' ? 'number' : 'bullet';
  cleanStoredNode(out);
  return out;
}

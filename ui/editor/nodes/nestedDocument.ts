import type { SerializedEditorState, SerializedLexicalNode } from 'lexical';

// Captions of pictures and sticky notes are small documents of their own.
// They are kept as their stored JSON so they survive a round trip untouched;
// editing them in place comes with the caption editors.
export type NestedDocument = { editorState: SerializedEditorState };

export function emptyNestedDocument(): NestedDocument {
  return {
    editorState: {
      root: { children: [], direction: null, format: '', indent: 0, type: 'root', version: 1 },
    } as unknown as SerializedEditorState,
  };
}

export function nestedDocumentFrom(value: unknown): NestedDocument {
  const state = (value as NestedDocument | undefined)?.editorState as { root?: unknown } | undefined;
  if (state && typeof state === 'object' && state.root && typeof state.root === 'object') {
    return value as NestedDocument;
  }
  return emptyNestedDocument();
}

type AnyNode = SerializedLexicalNode & { children?: AnyNode[]; text?: string };

function textOf(node: AnyNode): string {
  if (node.type === 'linebreak') return '\n';
  if (typeof node.text === 'string') return node.text;
  if (!Array.isArray(node.children)) return '';
  return node.children.map(textOf).join('');
}

/** Plain text of a nested document: blocks separated by line breaks. */
export function nestedDocumentText(doc: NestedDocument): string {
  const root = doc.editorState.root as unknown as AnyNode;
  return (root.children ?? []).map(textOf).join('\n');
}

/** A nested document of one paragraph per line of `text`. */
export function nestedDocumentFromText(text: string): NestedDocument {
  const doc = emptyNestedDocument();
  const paragraphs = text.split('\n').map((line) => ({
    children: line
      ? [{ detail: 0, format: 0, mode: 'normal', style: '', text: line, type: 'text', version: 1 }]
      : [],
    direction: null,
    format: '',
    indent: 0,
    type: 'paragraph',
    version: 1,
    textFormat: 0,
    textStyle: '',
  }));
  (doc.editorState.root as unknown as { children: unknown[] }).children = paragraphs;
  return doc;
}

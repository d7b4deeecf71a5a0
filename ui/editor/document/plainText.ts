import { $getRoot, type EditorState } from 'lexical';

/** The document as plain text: each node contributes its own text content. */
export function documentPlainText(state: EditorState): string {
  return state.read(() => $getRoot().getTextContent());
}

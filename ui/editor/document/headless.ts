import { createEditor, type LexicalEditor } from 'lexical';
import { EDITOR_NODES, editorTheme } from '../nodes';
import { EDITOR_HTML_CONFIG } from './html';
import { registerStructuralRules } from './structure';
import { registerUntrustedContentRules } from './untrustedContent';

/**
 * An editor without a view that reads and writes documents exactly as the
 * note editor does: same nodes, same HTML rules, same structural and
 * content rules.
 */
export function createDocumentEditor(): LexicalEditor {
  const editor = createEditor({
    namespace: 'vantrel-document',
    nodes: [...EDITOR_NODES],
    theme: editorTheme,
    html: EDITOR_HTML_CONFIG,
    onError: (error) => {
      throw error;
    },
  });
  registerStructuralRules(editor);
  registerUntrustedContentRules(editor);
  return editor;
}

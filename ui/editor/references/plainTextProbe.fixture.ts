// Reads the first paragraph's text node by node, as copying a selection does
// (a block's own cached text is not what a copy reads).
import { $getRoot, $isElementNode, type LexicalEditor } from 'lexical';

export function $documentPlainText(editor: LexicalEditor): string {
  return editor.getEditorState().read(() => {
    const block = $getRoot().getFirstChild();
    return $isElementNode(block) ? block.getChildren().map((n) => n.getTextContent()).join('') : '';
  });
}

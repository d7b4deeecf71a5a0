import { $applyNodeReplacement, type EditorConfig, type LexicalNode, type SerializedTextNode, TextNode } from 'lexical';
import { NODE_CLASS } from './theme';

// A word of congratulation picked out in the text.
export class KeywordNode extends TextNode {
  static getType(): string {
    return 'keyword';
  }

  static clone(node: KeywordNode): KeywordNode {
    return new KeywordNode(node.__text, node.__key);
  }

  static importJSON(json: SerializedTextNode): KeywordNode {
    return $createKeywordNode(json.text ?? '').updateFromJSON(json);
  }

  createDOM(config: EditorConfig): HTMLElement {
    const dom = super.createDOM(config);
    dom.classList.add(NODE_CLASS.keyword);
    return dom;
  }

  canInsertTextBefore(): boolean {
    return false;
  }

  canInsertTextAfter(): boolean {
    return false;
  }

  isTextEntity(): true {
    return true;
  }
}

export function $createKeywordNode(text = ''): KeywordNode {
  return $applyNodeReplacement(new KeywordNode(text));
}

export function $isKeywordNode(node: LexicalNode | null | undefined): node is KeywordNode {
  return node instanceof KeywordNode;
}

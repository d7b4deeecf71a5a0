import { $applyNodeReplacement, type EditorConfig, type LexicalNode, type SerializedTextNode, TextNode } from 'lexical';

// A bracketed word shown without its brackets. The feature is off, so
// documents hold none; the type is known so that such a document still opens.
export class SpecialTextNode extends TextNode {
  static getType(): string {
    return 'specialText';
  }

  static clone(node: SpecialTextNode): SpecialTextNode {
    return new SpecialTextNode(node.__text, node.__key);
  }

  static importJSON(json: SerializedTextNode): SpecialTextNode {
    return $createSpecialTextNode(json.text ?? '').updateFromJSON(json);
  }

  createDOM(config: EditorConfig): HTMLElement {
    const dom = super.createDOM(config);
    dom.classList.add('ve-special-text');
    dom.textContent = this.__text.replace(/^\[|\]$/g, '');
    return dom;
  }

  updateDOM(prevNode: this, dom: HTMLElement, config: EditorConfig): boolean {
    const changed = super.updateDOM(prevNode, dom, config);
    dom.textContent = this.__text.replace(/^\[|\]$/g, '');
    return changed;
  }

  isTextEntity(): true {
    return true;
  }
}

export function $createSpecialTextNode(text = ''): SpecialTextNode {
  return $applyNodeReplacement(new SpecialTextNode(text));
}

export function $isSpecialTextNode(node: LexicalNode | null | undefined): node is SpecialTextNode {
  return node instanceof SpecialTextNode;
}

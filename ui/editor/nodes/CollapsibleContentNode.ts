import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMExportOutput,
  ElementNode,
  type LexicalNode,
  type SerializedElementNode,
} from 'lexical';

export const COLLAPSIBLE_CONTENT_ATTRIBUTE = 'data-vantrel-collapsible-content';

// The foldable body of a collapsible section; it holds blocks.
export class CollapsibleContentNode extends ElementNode {
  static getType(): string {
    return 'collapsible-content';
  }

  static clone(node: CollapsibleContentNode): CollapsibleContentNode {
    return new CollapsibleContentNode(node.__key);
  }

  static importJSON(json: SerializedElementNode): CollapsibleContentNode {
    return $createCollapsibleContentNode().updateFromJSON(json);
  }

  static importDOM(): DOMConversionMap | null {
    return {
      div: (element: HTMLElement) =>
        element.hasAttribute(COLLAPSIBLE_CONTENT_ATTRIBUTE)
          ? { conversion: () => ({ node: $createCollapsibleContentNode() }), priority: 2 }
          : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const div = $getDocument().createElement('div');
    div.setAttribute(COLLAPSIBLE_CONTENT_ATTRIBUTE, 'true');
    return { element: div };
  }

  createDOM(): HTMLElement {
    const div = $getDocument().createElement('div');
    div.className = 've-collapsible-content';
    return div;
  }

  updateDOM(): false {
    return false;
  }

  isShadowRoot(): boolean {
    return true;
  }
}

export function $createCollapsibleContentNode(): CollapsibleContentNode {
  return $applyNodeReplacement(new CollapsibleContentNode());
}

export function $isCollapsibleContentNode(node: LexicalNode | null | undefined): node is CollapsibleContentNode {
  return node instanceof CollapsibleContentNode;
}

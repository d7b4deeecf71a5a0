import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMExportOutput,
  ElementNode,
  type LexicalNode,
  type SerializedElementNode,
} from 'lexical';

export const LAYOUT_ITEM_ATTRIBUTE = 'data-vantrel-layout-item';

// One column of a layout row; it holds blocks.
export class LayoutItemNode extends ElementNode {
  static getType(): string {
    return 'layout-item';
  }

  static clone(node: LayoutItemNode): LayoutItemNode {
    return new LayoutItemNode(node.__key);
  }

  static importJSON(json: SerializedElementNode): LayoutItemNode {
    return $createLayoutItemNode().updateFromJSON(json);
  }

  static importDOM(): DOMConversionMap | null {
    return {
      div: (element: HTMLElement) =>
        element.hasAttribute(LAYOUT_ITEM_ATTRIBUTE)
          ? { conversion: () => ({ node: $createLayoutItemNode() }), priority: 2 }
          : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const div = $getDocument().createElement('div');
    div.setAttribute(LAYOUT_ITEM_ATTRIBUTE, 'true');
    return { element: div };
  }

  createDOM(): HTMLElement {
    const div = $getDocument().createElement('div');
    div.className = 've-layout-item';
    return div;
  }

  updateDOM(): false {
    return false;
  }

  isShadowRoot(): boolean {
    return true;
  }
}

export function $createLayoutItemNode(): LayoutItemNode {
  return $applyNodeReplacement(new LayoutItemNode());
}

export function $isLayoutItemNode(node: LexicalNode | null | undefined): node is LayoutItemNode {
  return node instanceof LayoutItemNode;
}

import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMExportOutput,
  ElementNode,
  type LexicalNode,
  type SerializedElementNode,
} from 'lexical';

// The always-visible line of a collapsible section.
export class CollapsibleTitleNode extends ElementNode {
  static getType(): string {
    return 'collapsible-title';
  }

  static clone(node: CollapsibleTitleNode): CollapsibleTitleNode {
    return new CollapsibleTitleNode(node.__key);
  }

  static importJSON(json: SerializedElementNode): CollapsibleTitleNode {
    return $createCollapsibleTitleNode().updateFromJSON(json);
  }

  static importDOM(): DOMConversionMap | null {
    return { summary: () => ({ conversion: () => ({ node: $createCollapsibleTitleNode() }), priority: 1 }) };
  }

  exportDOM(): DOMExportOutput {
    return { element: $getDocument().createElement('summary') };
  }

  createDOM(): HTMLElement {
    const summary = $getDocument().createElement('summary');
    summary.className = 've-collapsible-title';
    return summary;
  }

  updateDOM(): false {
    return false;
  }
}

export function $createCollapsibleTitleNode(): CollapsibleTitleNode {
  return $applyNodeReplacement(new CollapsibleTitleNode());
}

export function $isCollapsibleTitleNode(node: LexicalNode | null | undefined): node is CollapsibleTitleNode {
  return node instanceof CollapsibleTitleNode;
}

import type { JSX } from 'react';
import {
  $applyNodeReplacement,
  $getDocument,
  DecoratorNode,
  type DOMConversionMap,
  type DOMExportOutput,
  type LexicalNode,
  type SerializedLexicalNode,
} from 'lexical';

// A page break for printing; on screen a dashed rule.
export class PageBreakNode extends DecoratorNode<JSX.Element> {
  static getType(): string {
    return 'page-break';
  }

  static clone(node: PageBreakNode): PageBreakNode {
    return new PageBreakNode(node.__key);
  }

  static importJSON(json: SerializedLexicalNode): PageBreakNode {
    return $createPageBreakNode().updateFromJSON(json);
  }

  static importDOM(): DOMConversionMap | null {
    return {
      figure: (element: HTMLElement) =>
        element.getAttribute('type') === 'page-break'
          ? { conversion: () => ({ node: $createPageBreakNode() }), priority: 1 }
          : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const figure = $getDocument().createElement('figure');
    figure.setAttribute('type', 'page-break');
    figure.style.breakAfter = 'page';
    figure.style.setProperty('page-break-after', 'always');
    return { element: figure };
  }

  createDOM(): HTMLElement {
    const figure = $getDocument().createElement('figure');
    figure.className = 've-page-break';
    figure.setAttribute('type', 'page-break');
    return figure;
  }

  updateDOM(): false {
    return false;
  }

  isInline(): false {
    return false;
  }

  getTextContent(): string {
    return '\n';
  }

  decorate(): JSX.Element {
    return <span className="ve-page-break-label">Page break</span>;
  }
}

export function $createPageBreakNode(): PageBreakNode {
  return $applyNodeReplacement(new PageBreakNode());
}

export function $isPageBreakNode(node: LexicalNode | null | undefined): node is PageBreakNode {
  return node instanceof PageBreakNode;
}

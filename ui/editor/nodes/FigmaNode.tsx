// A Figma document by its id, shown in the service's embed frame.
import {
  $applyNodeReplacement,
  type DOMConversionMap,
  type DOMConversionOutput,
  type LexicalNode,
  type LexicalUpdateJSON,
  type Spread,
} from 'lexical';
import type { SerializedDecoratorBlockNode } from '@lexical/react/LexicalDecoratorBlockNode';
import { figmaAddress, figmaEmbedAddress } from './embedAddresses';
import { IdEmbedNode, type IdEmbedFrame } from './IdEmbedNode';

export const FIGMA_ATTRIBUTE = 'data-vantrel-figma';

export type SerializedFigmaNode = Spread<{ documentID: string }, SerializedDecoratorBlockNode>;

export class FigmaNode extends IdEmbedNode {
  static getType(): string {
    return 'figma';
  }

  static clone(node: FigmaNode): FigmaNode {
    return new FigmaNode(node.__id, node.__format, node.__key);
  }

  static importJSON(json: SerializedFigmaNode): FigmaNode {
    return $createFigmaNode('').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedFigmaNode>): this {
    return this.withIdFromJSON(json, json.documentID);
  }

  exportJSON(): SerializedFigmaNode {
    return { ...super.exportJSON(), documentID: this.__id };
  }

  static importDOM(): DOMConversionMap | null {
    return {
      div: (element: HTMLElement) =>
        element.hasAttribute(FIGMA_ATTRIBUTE) ? { conversion: $convertFigmaElement, priority: 2 } : null,
    };
  }

  protected domAttribute() {
    return FIGMA_ATTRIBUTE;
  }
  protected address() {
    return figmaAddress(this.__id);
  }
  protected frameAddress() {
    return figmaEmbedAddress(this.__id);
  }
  protected frame(): IdEmbedFrame {
    return { className: 've-figma', width: 560, height: 315, fallbackTitle: 'Figma document', allowFullScreen: true };
  }
}

function $convertFigmaElement(element: HTMLElement): DOMConversionOutput {
  return { node: $createFigmaNode(element.getAttribute(FIGMA_ATTRIBUTE) ?? ''), after: () => [] };
}

export function $createFigmaNode(documentID: string): FigmaNode {
  return $applyNodeReplacement(new FigmaNode(documentID));
}

export function $isFigmaNode(node: LexicalNode | null | undefined): node is FigmaNode {
  return node instanceof FigmaNode;
}

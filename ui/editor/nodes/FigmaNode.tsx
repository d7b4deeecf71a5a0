import type { JSX } from 'react';
import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  type ElementFormatType,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type Spread,
} from 'lexical';
import { DecoratorBlockNode, type SerializedDecoratorBlockNode } from '@lexical/react/LexicalDecoratorBlockNode';
import { BlockEmbed } from './BlockEmbed';
import { figmaAddress, figmaEmbedAddress } from './embedAddresses';
import { EmbedFrame } from './EmbedFrame';

export const FIGMA_ATTRIBUTE = 'data-vantrel-figma';

export type SerializedFigmaNode = Spread<{ documentID: string }, SerializedDecoratorBlockNode>;

// A Figma document by its id, shown in the service's embed frame.
export class FigmaNode extends DecoratorBlockNode {
  __id: string;

  static getType(): string {
    return 'figma';
  }

  static clone(node: FigmaNode): FigmaNode {
    return new FigmaNode(node.__id, node.__format, node.__key);
  }

  constructor(documentID = '', format?: ElementFormatType, key?: NodeKey) {
    super(format, key);
    this.__id = documentID;
  }

  static importJSON(json: SerializedFigmaNode): FigmaNode {
    return $createFigmaNode(json.documentID ?? '').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedFigmaNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__id = typeof json.documentID === 'string' ? json.documentID : '';
    return self;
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

  exportDOM(): DOMExportOutput {
    const div = $getDocument().createElement('div');
    div.setAttribute(FIGMA_ATTRIBUTE, this.__id);
    div.textContent = figmaAddress(this.__id) ?? '';
    return { element: div };
  }

  getId(): string {
    return this.__id;
  }

  getTextContent(): string {
    return figmaAddress(this.__id) ?? '';
  }

  decorate(): JSX.Element {
    return (
      <BlockEmbed format={this.__format}>
        <EmbedFrame
          className="ve-figma"
          width={560}
          height={315}
          src={figmaEmbedAddress(this.__id)}
          title={figmaAddress(this.__id) ?? 'Figma document'}
          allowFullScreen
        />
      </BlockEmbed>
    );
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

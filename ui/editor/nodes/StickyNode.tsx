import type { JSX } from 'react';
import {
  $applyNodeReplacement,
  $getDocument,
  DecoratorNode,
  type DOMExportOutput,
  type LexicalEditor,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type SerializedLexicalNode,
  type Spread,
} from 'lexical';
import { emptyNestedDocument, nestedDocumentFrom, type NestedDocument } from './nestedDocument';
import { StickyComponent } from '../objects/sticky/StickyComponent';

export type StickyColor = 'yellow' | 'pink';

export type SerializedStickyNode = Spread<
  { caption: NestedDocument; color: StickyColor; xOffset: number; yOffset: number },
  SerializedLexicalNode
>;

const offset = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

// A note that floats over the editor at an offset from its top-left corner.
// It is not part of the text flow, so it has neither text nor HTML.
export class StickyNode extends DecoratorNode<JSX.Element> {
  __x: number;
  __y: number;
  __color: StickyColor;
  __caption: NestedDocument;

  static getType(): string {
    return 'sticky';
  }

  static clone(node: StickyNode): StickyNode {
    return new StickyNode(node.__x, node.__y, node.__color, node.__caption, node.__key);
  }

  constructor(x = 0, y = 0, color: StickyColor = 'yellow', caption?: NestedDocument, key?: NodeKey) {
    super(key);
    this.__x = x;
    this.__y = y;
    this.__color = color;
    this.__caption = caption ?? emptyNestedDocument();
  }

  static importJSON(json: SerializedStickyNode): StickyNode {
    return $createStickyNode().updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedStickyNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__x = offset(json.xOffset);
    self.__y = offset(json.yOffset);
    self.__color = json.color === 'pink' ? 'pink' : 'yellow';
    self.__caption = nestedDocumentFrom(json.caption);
    return self;
  }

  exportJSON(): SerializedStickyNode {
    return {
      ...super.exportJSON(),
      caption: this.__caption,
      color: this.__color,
      xOffset: this.__x,
      yOffset: this.__y,
    };
  }

  exportDOM(): DOMExportOutput {
    return { element: null };
  }

  createDOM(): HTMLElement {
    const div = $getDocument().createElement('div');
    div.style.display = 'contents';
    return div;
  }

  updateDOM(): false {
    return false;
  }

  isInline(): false {
    return false;
  }

  getTextContent(): string {
    return '';
  }

  setPosition(x: number, y: number): this {
    const self = this.getWritable();
    self.__x = x;
    self.__y = y;
    return self;
  }

  toggleColor(): this {
    const self = this.getWritable();
    self.__color = self.__color === 'yellow' ? 'pink' : 'yellow';
    return self;
  }

  setCaption(caption: NestedDocument): this {
    const self = this.getWritable();
    self.__caption = caption;
    return self;
  }

  decorate(editor: LexicalEditor): JSX.Element {
    return (
      <StickyComponent
        editor={editor}
        nodeKey={this.getKey()}
        x={this.__x}
        y={this.__y}
        color={this.__color}
        caption={this.__caption}
      />
    );
  }
}

export function $createStickyNode(x = 0, y = 0, color: StickyColor = 'yellow'): StickyNode {
  return $applyNodeReplacement(new StickyNode(x, y, color));
}

export function $isStickyNode(node: LexicalNode | null | undefined): node is StickyNode {
  return node instanceof StickyNode;
}

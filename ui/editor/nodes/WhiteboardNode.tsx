import type { JSX } from 'react';
import {
  $applyNodeReplacement,
  $getDocument,
  DecoratorNode,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  type LexicalEditor,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type SerializedLexicalNode,
  type Spread,
} from 'lexical';

import { WhiteboardComponent } from '../objects/whiteboard/WhiteboardComponent';
import { renderedDrawing } from '../objects/whiteboard/renderedDrawings';

export const WHITEBOARD_ATTRIBUTE = 'data-vantrel-whiteboard';

export type SerializedWhiteboardNode = Spread<
  { data: string; height?: number; width?: number },
  SerializedLexicalNode
>;

type Scene = { elements?: Array<{ isDeleted?: boolean }> };

function parseScene(data: string): Scene {
  try {
    const scene = JSON.parse(data) as Scene;
    return scene && typeof scene === 'object' ? scene : {};
  } catch {
    return {};
  }
}

/** A scene is worth inserting only when something visible is drawn in it. */
export function sceneHasDrawing(data: string): boolean {
  const elements = parseScene(data).elements;
  return Array.isArray(elements) && elements.some((e) => e && !e.isDeleted);
}

const sizeOrUndefined = (value: unknown): number | undefined =>
  typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : undefined;

// A freehand drawing. `data` is the whiteboard's own scene as JSON text; it
// is kept byte for byte.
export class WhiteboardNode extends DecoratorNode<JSX.Element> {
  __data: string;
  __width: number | undefined;
  __height: number | undefined;

  static getType(): string {
    return 'whiteboard';
  }

  static clone(node: WhiteboardNode): WhiteboardNode {
    return new WhiteboardNode(node.__data, node.__width, node.__height, node.__key);
  }

  constructor(data = '[]', width?: number, height?: number, key?: NodeKey) {
    super(key);
    this.__data = data;
    this.__width = width;
    this.__height = height;
  }

  static importJSON(json: SerializedWhiteboardNode): WhiteboardNode {
    return $createWhiteboardNode().updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedWhiteboardNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__data = typeof json.data === 'string' ? json.data : '[]';
    self.__width = sizeOrUndefined(json.width);
    self.__height = sizeOrUndefined(json.height);
    return self;
  }

  exportJSON(): SerializedWhiteboardNode {
    const json: SerializedWhiteboardNode = { ...super.exportJSON(), data: this.__data };
    if (this.__height !== undefined) json.height = this.__height;
    if (this.__width !== undefined) json.width = this.__width;
    return json;
  }

  static importDOM(): DOMConversionMap | null {
    return {
      span: (element: HTMLElement) =>
        element.hasAttribute(WHITEBOARD_ATTRIBUTE) ? { conversion: $convertWhiteboardElement, priority: 1 } : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const span = $getDocument().createElement('span');
    span.setAttribute(WHITEBOARD_ATTRIBUTE, this.__data);
    span.style.display = 'inline-block';
    span.style.width = this.__width !== undefined ? `${this.__width}px` : 'inherit';
    span.style.height = this.__height !== undefined ? `${this.__height}px` : 'inherit';
    // The picture goes along only once the view has drawn it; the scene in the
    // attribute is what is read back either way.
    const svg = renderedDrawing(this.__data);
    if (svg !== null) {
      const template = $getDocument().createElement('template');
      template.innerHTML = svg;
      const picture = template.content.firstElementChild;
      if (picture) {
        if (this.__width !== undefined) picture.setAttribute('width', String(this.__width));
        if (this.__height !== undefined) picture.setAttribute('height', String(this.__height));
        span.append(picture);
      }
    }
    return { element: span };
  }

  createDOM(): HTMLElement {
    const span = $getDocument().createElement('span');
    span.className = 've-whiteboard';
    return span;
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

  getData(): string {
    return this.getLatest().__data;
  }

  setData(data: string): this {
    const self = this.getWritable();
    self.__data = data;
    return self;
  }

  setSize(width: number | undefined, height: number | undefined): this {
    const self = this.getWritable();
    self.__width = width;
    self.__height = height;
    return self;
  }

  decorate(editor: LexicalEditor): JSX.Element {
    return (
      <WhiteboardComponent
        editor={editor}
        nodeKey={this.getKey()}
        data={this.__data}
        width={this.__width}
        height={this.__height}
      />
    );
  }
}

const pixels = (value: string): number | undefined => {
  const match = /^(\d+(?:\.\d+)?)px$/.exec(value.trim());
  return match ? sizeOrUndefined(Number(match[1])) : undefined;
};

function $convertWhiteboardElement(element: HTMLElement): DOMConversionOutput {
  const view = element.ownerDocument.defaultView;
  const style = view ? view.getComputedStyle(element) : element.style;
  const node = $createWhiteboardNode(
    element.getAttribute(WHITEBOARD_ATTRIBUTE) ?? '[]',
    pixels(style.width || element.style.width),
    pixels(style.height || element.style.height),
  );
  return { node, after: () => [] };
}

export function $createWhiteboardNode(data = '[]', width?: number, height?: number): WhiteboardNode {
  return $applyNodeReplacement(new WhiteboardNode(data, width, height));
}

export function $isWhiteboardNode(node: LexicalNode | null | undefined): node is WhiteboardNode {
  return node instanceof WhiteboardNode;
}

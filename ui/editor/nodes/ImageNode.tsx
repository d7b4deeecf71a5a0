import type { JSX } from 'react';
import {
  $applyNodeReplacement,
  $getDocument,
  DecoratorNode,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  type EditorConfig,
  type LexicalEditor,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type SerializedLexicalNode,
  type Spread,
} from 'lexical';
import {
  emptyNestedDocument,
  nestedDocumentFrom,
  nestedDocumentFromText,
  nestedDocumentText,
  type NestedDocument,
} from './nestedDocument';
import { captionHtml } from './captionHtml';
import { ImageView } from '../objects/image/ImageView';
import { isOutsidePicture } from '../objects/image/outsidePicture';

import { DEFAULT_IMAGE_MAX_WIDTH, imageSize, toSize } from './imageSize';
import { NODE_CLASS } from './theme';

export { DEFAULT_IMAGE_MAX_WIDTH };
export const MARKDOWN_IMAGE_MAX_WIDTH = 800;

export type SerializedImageNode = Spread<
  {
    altText: string;
    caption: NestedDocument;
    height: number;
    maxWidth: number;
    showCaption: boolean;
    src: string;
    width: number;
  },
  SerializedLexicalNode
>;

export type ImagePayload = {
  src: string;
  altText: string;
  width?: number;
  height?: number;
  maxWidth?: number;
  showCaption?: boolean;
  caption?: NestedDocument;
  key?: NodeKey;
};

// A picture; `src` is a web address or a data address with the bytes inline.
// Width and height 0 mean the picture's natural size.
export class ImageNode extends DecoratorNode<JSX.Element> {
  __src: string;
  __altText: string;
  __width: number;
  __height: number;
  __maxWidth: number;
  __showCaption: boolean;
  __caption: NestedDocument;

  static getType(): string {
    return 'image';
  }

  static clone(node: ImageNode): ImageNode {
    return new ImageNode(
      {
        src: node.__src,
        altText: node.__altText,
        width: node.__width,
        height: node.__height,
        maxWidth: node.__maxWidth,
        showCaption: node.__showCaption,
        caption: node.__caption,
      },
      node.__key,
    );
  }

  static importJSON(json: SerializedImageNode): ImageNode {
    return $createImageNode({ src: json.src ?? '', altText: json.altText ?? '' }).updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedImageNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__src = json.src ?? '';
    self.__altText = json.altText ?? '';
    const size = imageSize(json);
    self.__width = size.width;
    self.__height = size.height;
    self.__maxWidth = size.maxWidth;
    self.__showCaption = json.showCaption === true;
    self.__caption = nestedDocumentFrom(json.caption);
    return self;
  }

  static importDOM(): DOMConversionMap | null {
    return {
      img: (element: HTMLElement) =>
        isImportableImage(element) ? { conversion: $convertImageElement, priority: 0 } : null,
      figcaption: () => ({ conversion: () => ({ node: null, after: () => [] }), priority: 0 }),
    };
  }

  constructor(payload: ImagePayload = { src: '', altText: '' }, key?: NodeKey) {
    super(key ?? payload.key);
    this.__src = payload.src;
    this.__altText = payload.altText;
    this.__width = payload.width ?? 0;
    this.__height = payload.height ?? 0;
    this.__maxWidth = payload.maxWidth ?? DEFAULT_IMAGE_MAX_WIDTH;
    this.__showCaption = payload.showCaption ?? false;
    this.__caption = payload.caption ?? emptyNestedDocument();
  }

  exportJSON(): SerializedImageNode {
    return {
      ...super.exportJSON(),
      altText: this.__altText,
      caption: this.__caption,
      height: this.__height,
      maxWidth: this.__maxWidth,
      showCaption: this.__showCaption,
      src: this.__src,
      width: this.__width,
    };
  }

  exportDOM(): DOMExportOutput {
    const doc = $getDocument();
    const img = doc.createElement('img');
    // A picture element fetches as soon as it gets an address, even one never
    // shown (copying a note builds these): a lazy one waits until it is drawn.
    if (isOutsidePicture(this.__src)) img.setAttribute('loading', 'lazy');
    img.setAttribute('src', this.__src);
    img.setAttribute('alt', this.__altText);
    img.setAttribute('width', String(this.__width || 'inherit'));
    img.setAttribute('height', String(this.__height || 'inherit'));
    const caption = nestedDocumentText(this.__caption);
    if (!this.__showCaption || caption.trim() === '') return { element: img };
    const figure = doc.createElement('figure');
    const figcaption = doc.createElement('figcaption');
    figcaption.innerHTML = captionHtml(this.__caption);
    figure.append(img, figcaption);
    return { element: figure };
  }

  createDOM(config: EditorConfig): HTMLElement {
    const span = $getDocument().createElement('span');
    const className = config.theme.image as string | undefined;
    span.className = className ?? NODE_CLASS.image;
    return span;
  }

  updateDOM(): false {
    return false;
  }

  getSrc(): string {
    return this.getLatest().__src;
  }

  getAltText(): string {
    return this.getLatest().__altText;
  }

  getCaption(): NestedDocument {
    return this.getLatest().__caption;
  }

  setCaption(caption: NestedDocument): this {
    const self = this.getWritable();
    self.__caption = caption;
    return self;
  }

  setShowCaption(show: boolean): this {
    const self = this.getWritable();
    self.__showCaption = show;
    return self;
  }

  /** Resizing past the current limit lifts the limit with it. */
  setWidthAndHeight(width: number, height: number): this {
    const self = this.getWritable();
    self.__width = width;
    self.__height = height;
    if (width > self.__maxWidth) self.__maxWidth = width;
    return self;
  }

  getTextContent(): string {
    return '';
  }

  decorate(editor: LexicalEditor): JSX.Element {
    return (
      <ImageView
        editor={editor}
        nodeKey={this.getKey()}
        src={this.__src}
        altText={this.__altText}
        width={this.__width}
        height={this.__height}
        maxWidth={this.__maxWidth}
        showCaption={this.__showCaption}
        caption={this.__caption}
      />
    );
  }
}

function isImportableImage(element: HTMLElement): boolean {
  const src = element.getAttribute('src') ?? '';
  if (src.startsWith('file:///')) return false;
  // Some editors draw a list item's check box as a picture at its very start.
  const parent = element.parentElement;
  if (parent && parent.nodeName === 'LI' && parent.firstElementChild === element) {
    const before = element.previousSibling;
    if (!before || (before.nodeType === 3 && !(before.textContent ?? '').trim())) return false;
  }
  return true;
}

function $convertImageElement(element: HTMLElement): DOMConversionOutput {
  const img = element as HTMLImageElement;
  const payload: ImagePayload = {
    src: img.getAttribute('src') ?? '',
    altText: img.getAttribute('alt') ?? '',
    width: toSize(img.getAttribute('width')),
    height: toSize(img.getAttribute('height')),
  };
  const figcaption = img.closest('figure')?.querySelector('figcaption');
  if (figcaption) {
    payload.showCaption = true;
    payload.caption = nestedDocumentFromText(captionText(figcaption));
  }
  return { node: $createImageNode(payload) };
}

function captionText(element: Element): string {
  let text = '';
  element.childNodes.forEach((child) => {
    if (child.nodeName === 'BR') text += '\n';
    else if (child.nodeType === 3) text += child.textContent ?? '';
    else text += captionText(child as Element);
  });
  return text;
}

export function $createImageNode(payload: ImagePayload): ImageNode {
  return $applyNodeReplacement(new ImageNode(payload));
}

export function $isImageNode(node: LexicalNode | null | undefined): node is ImageNode {
  return node instanceof ImageNode;
}

import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  ElementNode,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type SerializedElementNode,
  type Spread,
} from 'lexical';

export const LAYOUT_CONTAINER_ATTRIBUTE = 'data-vantrel-layout-container';

export type SerializedLayoutContainerNode = Spread<{ templateColumns: string }, SerializedElementNode>;

// A row of columns laid out by a grid column template, one "fr" term per column.
export class LayoutContainerNode extends ElementNode {
  __templateColumns: string;

  static getType(): string {
    return 'layout-container';
  }

  static clone(node: LayoutContainerNode): LayoutContainerNode {
    return new LayoutContainerNode(node.__templateColumns, node.__key);
  }

  constructor(templateColumns = '1fr 1fr', key?: NodeKey) {
    super(key);
    this.__templateColumns = templateColumns;
  }

  static importJSON(json: SerializedLayoutContainerNode): LayoutContainerNode {
    return $createLayoutContainerNode().updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedLayoutContainerNode>): this {
    return super
      .updateFromJSON(json)
      .setTemplateColumns(typeof json.templateColumns === 'string' ? json.templateColumns : '1fr 1fr');
  }

  exportJSON(): SerializedLayoutContainerNode {
    return { ...super.exportJSON(), templateColumns: this.__templateColumns };
  }

  static importDOM(): DOMConversionMap | null {
    return {
      div: (element: HTMLElement) =>
        element.hasAttribute(LAYOUT_CONTAINER_ATTRIBUTE) ? { conversion: $convertLayoutElement, priority: 2 } : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const div = $getDocument().createElement('div');
    div.setAttribute(LAYOUT_CONTAINER_ATTRIBUTE, 'true');
    div.style.gridTemplateColumns = this.__templateColumns;
    return { element: div };
  }

  createDOM(): HTMLElement {
    const div = $getDocument().createElement('div');
    div.className = 've-layout';
    div.style.display = 'grid';
    div.style.gridTemplateColumns = this.__templateColumns;
    return div;
  }

  updateDOM(prevNode: this, dom: HTMLElement): boolean {
    if (prevNode.__templateColumns !== this.__templateColumns) {
      dom.style.gridTemplateColumns = this.__templateColumns;
    }
    return false;
  }

  getTemplateColumns(): string {
    return this.getLatest().__templateColumns;
  }

  setTemplateColumns(templateColumns: string): this {
    const self = this.getWritable();
    self.__templateColumns = templateColumns;
    return self;
  }

  canBeEmpty(): false {
    return false;
  }

  isShadowRoot(): boolean {
    return true;
  }
}

function $convertLayoutElement(element: HTMLElement): DOMConversionOutput {
  const view = element.ownerDocument.defaultView;
  const template = (view ? view.getComputedStyle(element).gridTemplateColumns : '') || element.style.gridTemplateColumns;
  return { node: $createLayoutContainerNode(template || '1fr 1fr') };
}

export function $createLayoutContainerNode(templateColumns = '1fr 1fr'): LayoutContainerNode {
  return $applyNodeReplacement(new LayoutContainerNode(templateColumns));
}

export function $isLayoutContainerNode(node: LexicalNode | null | undefined): node is LayoutContainerNode {
  return node instanceof LayoutContainerNode;
}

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

export type SerializedCollapsibleContainerNode = Spread<{ open: boolean }, SerializedElementNode>;

// A section that folds: one title followed by one content.
export class CollapsibleContainerNode extends ElementNode {
  __open: boolean;

  static getType(): string {
    return 'collapsible-container';
  }

  static clone(node: CollapsibleContainerNode): CollapsibleContainerNode {
    return new CollapsibleContainerNode(node.__open, node.__key);
  }

  constructor(open = true, key?: NodeKey) {
    super(key);
    this.__open = open;
  }

  static importJSON(json: SerializedCollapsibleContainerNode): CollapsibleContainerNode {
    return $createCollapsibleContainerNode().updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedCollapsibleContainerNode>): this {
    return super.updateFromJSON(json).setOpen(json.open !== false);
  }

  exportJSON(): SerializedCollapsibleContainerNode {
    return { ...super.exportJSON(), open: this.__open };
  }

  static importDOM(): DOMConversionMap | null {
    return { details: () => ({ conversion: $convertDetailsElement, priority: 1 }) };
  }

  exportDOM(): DOMExportOutput {
    const details = $getDocument().createElement('details');
    if (this.__open) details.setAttribute('open', '');
    return { element: details };
  }

  createDOM(): HTMLElement {
    const details = $getDocument().createElement('details');
    details.className = 've-collapsible';
    details.open = this.__open;
    return details;
  }

  updateDOM(prevNode: this, dom: HTMLDetailsElement): boolean {
    if (prevNode.__open !== this.__open) dom.open = this.__open;
    return false;
  }

  getOpen(): boolean {
    return this.getLatest().__open;
  }

  setOpen(open: boolean): this {
    const self = this.getWritable();
    self.__open = open;
    return self;
  }

  toggleOpen(): this {
    return this.setOpen(!this.getOpen());
  }

  isShadowRoot(): boolean {
    return false;
  }

  canBeEmpty(): false {
    return false;
  }
}

function $convertDetailsElement(element: HTMLElement): DOMConversionOutput {
  return { node: $createCollapsibleContainerNode(element.hasAttribute('open')) };
}

export function $createCollapsibleContainerNode(open = true): CollapsibleContainerNode {
  return $applyNodeReplacement(new CollapsibleContainerNode(open));
}

export function $isCollapsibleContainerNode(
  node: LexicalNode | null | undefined,
): node is CollapsibleContainerNode {
  return node instanceof CollapsibleContainerNode;
}

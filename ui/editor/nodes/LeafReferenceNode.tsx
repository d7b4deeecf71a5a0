import type { JSX } from 'react';
import {
  $applyNodeReplacement,
  $getDocument,
  DecoratorNode,
  type DOMExportOutput,
  type LexicalNode,
  type NodeKey,
  type SerializedLexicalNode,
  type Spread,
} from 'lexical';
import { shownReferenceText } from './leafReferenceText';
import { LeafReferenceView } from '../references/LeafReferenceView';

export type SerializedLeafReferenceNode = Spread<{ leafId: string; field: string }, SerializedLexicalNode>;

// A live reference to one property of another leaf. Its stored form is
// exactly these four keys; it carries no extra state.
export class LeafReferenceNode extends DecoratorNode<JSX.Element> {
  __leafId: string;
  __field: string;

  static getType(): string {
    return 'leaf-reference';
  }

  static clone(node: LeafReferenceNode): LeafReferenceNode {
    return new LeafReferenceNode(node.__leafId, node.__field, node.__key);
  }

  constructor(leafId = '', field = 'card', key?: NodeKey) {
    super(key);
    this.__leafId = leafId;
    this.__field = field;
  }

  static importJSON(json: SerializedLeafReferenceNode): LeafReferenceNode {
    return $createLeafReferenceNode(
      typeof json.leafId === 'string' ? json.leafId : '',
      typeof json.field === 'string' ? json.field : 'card',
    );
  }

  exportJSON(): SerializedLeafReferenceNode {
    return { leafId: this.__leafId, field: this.__field, type: 'leaf-reference', version: 1 };
  }

  exportDOM(): DOMExportOutput {
    const span = $getDocument().createElement('span');
    span.textContent = this.getTextContent();
    return { element: span };
  }

  createDOM(): HTMLElement {
    const span = $getDocument().createElement('span');
    span.className = 've-leaf-reference';
    return span;
  }

  updateDOM(): false {
    return false;
  }

  isInline(): true {
    return true;
  }

  getLeafId(): string {
    return this.getLatest().__leafId;
  }

  getField(): string {
    return this.getLatest().__field;
  }

  getTextContent(): string {
    return shownReferenceText(this.getKey()) ?? `{{${this.__field}}}`;
  }

  decorate(): JSX.Element {
    return <LeafReferenceView nodeKey={this.getKey()} leafId={this.__leafId} field={this.__field} />;
  }
}

export function $createLeafReferenceNode(leafId: string, field: string): LeafReferenceNode {
  return $applyNodeReplacement(new LeafReferenceNode(leafId, field));
}

export function $isLeafReferenceNode(node: LexicalNode | null | undefined): node is LeafReferenceNode {
  return node instanceof LeafReferenceNode;
}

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
import { EquationComponent } from '../objects/equation/EquationComponent';
import { loadedKatex } from './katexLoader';

export const EQUATION_ATTRIBUTE = 'data-vantrel-equation';
export const EQUATION_INLINE_ATTRIBUTE = 'data-vantrel-equation-inline';

export type SerializedEquationNode = Spread<{ equation: string; inline: boolean }, SerializedLexicalNode>;

// TeX goes into the attribute as base64 of its UTF-8 bytes so that any
// character survives an HTML round trip.
export function encodeTex(tex: string): string {
  const bytes = new TextEncoder().encode(tex);
  let binary = '';
  bytes.forEach((b) => (binary += String.fromCharCode(b)));
  return btoa(binary);
}

export function decodeTex(encoded: string): string {
  const binary = atob(encoded);
  return new TextDecoder().decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}

// A formula in TeX notation, inline in a line of text or as its own block.
export class EquationNode extends DecoratorNode<JSX.Element> {
  __equation: string;
  __inline: boolean;

  static getType(): string {
    return 'equation';
  }

  static clone(node: EquationNode): EquationNode {
    return new EquationNode(node.__equation, node.__inline, node.__key);
  }

  constructor(equation = '', inline = false, key?: NodeKey) {
    super(key);
    this.__equation = equation;
    this.__inline = inline;
  }

  static importJSON(json: SerializedEquationNode): EquationNode {
    return $createEquationNode().updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedEquationNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__equation = typeof json.equation === 'string' ? json.equation : '';
    self.__inline = json.inline === true;
    return self;
  }

  exportJSON(): SerializedEquationNode {
    return { ...super.exportJSON(), equation: this.__equation, inline: this.__inline };
  }

  static importDOM(): DOMConversionMap | null {
    const rule = (element: HTMLElement) =>
      element.hasAttribute(EQUATION_ATTRIBUTE) ? { conversion: $convertEquationElement, priority: 2 as const } : null;
    return { span: rule, div: rule };
  }

  exportDOM(): DOMExportOutput {
    const element = $getDocument().createElement(this.__inline ? 'span' : 'div');
    element.setAttribute(EQUATION_ATTRIBUTE, encodeTex(this.__equation));
    element.setAttribute(EQUATION_INLINE_ATTRIBUTE, String(this.__inline));
    const katex = loadedKatex();
    if (katex) {
      element.innerHTML = katex.renderToString(this.__equation, {
        displayMode: !this.__inline,
        throwOnError: false,
      });
    } else {
      element.textContent = this.__equation;
    }
    return { element };
  }

  createDOM(): HTMLElement {
    return $getDocument().createElement(this.__inline ? 'span' : 'div');
  }

  updateDOM(prevNode: this): boolean {
    return prevNode.__inline !== this.__inline;
  }

  isInline(): boolean {
    return this.__inline;
  }

  getTextContent(): string {
    return this.__equation;
  }

  getEquation(): string {
    return this.getLatest().__equation;
  }

  isInlineEquation(): boolean {
    return this.getLatest().__inline;
  }

  setEquation(equation: string): this {
    const self = this.getWritable();
    self.__equation = equation;
    return self;
  }

  decorate(editor: LexicalEditor): JSX.Element {
    return <EquationComponent editor={editor} nodeKey={this.getKey()} equation={this.__equation} inline={this.__inline} />;
  }
}

function $convertEquationElement(element: HTMLElement): DOMConversionOutput {
  let equation = '';
  try {
    equation = decodeTex(element.getAttribute(EQUATION_ATTRIBUTE) ?? '');
  } catch {
    equation = element.textContent ?? '';
  }
  const inline = element.getAttribute(EQUATION_INLINE_ATTRIBUTE) === 'true';
  return { node: $createEquationNode(equation, inline), after: () => [] };
}

export function $createEquationNode(equation = '', inline = false): EquationNode {
  return $applyNodeReplacement(new EquationNode(equation, inline));
}

export function $isEquationNode(node: LexicalNode | null | undefined): node is EquationNode {
  return node instanceof EquationNode;
}

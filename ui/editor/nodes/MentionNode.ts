import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  type EditorConfig,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type SerializedTextNode,
  type Spread,
  TextNode,
} from 'lexical';
import { NODE_CLASS } from './theme';

export const MENTION_ATTRIBUTE = 'data-vantrel-mention';
export const MENTION_NAME_ATTRIBUTE = 'data-vantrel-mention-name';

export type SerializedMentionNode = Spread<{ mentionName: string }, SerializedTextNode>;

// A person named in the text; it is deleted word by word.
export class MentionNode extends TextNode {
  __mention: string;

  static getType(): string {
    return 'mention';
  }

  static clone(node: MentionNode): MentionNode {
    return new MentionNode(node.__mention, node.__text, node.__key);
  }

  constructor(mentionName = '', text?: string, key?: NodeKey) {
    super(text ?? mentionName, key);
    this.__mention = mentionName;
  }

  static importJSON(json: SerializedMentionNode): MentionNode {
    return $createMentionNode(json.mentionName ?? json.text ?? '').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedMentionNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__mention = typeof json.mentionName === 'string' ? json.mentionName : self.__text;
    return self;
  }

  exportJSON(): SerializedMentionNode {
    return { ...super.exportJSON(), mentionName: this.__mention };
  }

  getMentionName(): string {
    return this.getLatest().__mention;
  }

  createDOM(config: EditorConfig): HTMLElement {
    const dom = super.createDOM(config);
    dom.className = NODE_CLASS.mention;
    return dom;
  }

  exportDOM(): DOMExportOutput {
    const span = $getDocument().createElement('span');
    span.setAttribute(MENTION_ATTRIBUTE, 'true');
    if (this.__text !== this.__mention) span.setAttribute(MENTION_NAME_ATTRIBUTE, this.__mention);
    span.textContent = this.getTextContent();
    return { element: span };
  }

  static importDOM(): DOMConversionMap | null {
    return {
      span: (element: HTMLElement) =>
        element.hasAttribute(MENTION_ATTRIBUTE) ? { conversion: $convertMentionElement, priority: 1 } : null,
    };
  }

  isTextEntity(): true {
    return true;
  }

  canInsertTextBefore(): boolean {
    return false;
  }

  canInsertTextAfter(): boolean {
    return false;
  }
}

function $convertMentionElement(element: HTMLElement): DOMConversionOutput {
  const text = element.textContent ?? '';
  const name = element.getAttribute(MENTION_NAME_ATTRIBUTE) ?? text;
  return { node: $createMentionNode(name, text) };
}

export function $createMentionNode(mentionName: string, text?: string): MentionNode {
  const node = new MentionNode(mentionName, text);
  node.setMode('segmented').toggleDirectionless();
  return $applyNodeReplacement(node);
}

export function $isMentionNode(node: LexicalNode | null | undefined): node is MentionNode {
  return node instanceof MentionNode;
}

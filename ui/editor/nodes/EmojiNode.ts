import {
  $applyNodeReplacement,
  type EditorConfig,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type SerializedTextNode,
  type Spread,
  TextNode,
} from 'lexical';

export const EMOJI_CLASS_NAMES = [
  'emoji happysmile',
  'emoji veryhappysmile',
  'emoji unhappysmile',
  'emoji heart',
] as const;

export type SerializedEmojiNode = Spread<{ className: string }, SerializedTextNode>;

// An emoji made from a typed emoticon; it behaves as one unit.
export class EmojiNode extends TextNode {
  __className: string;

  static getType(): string {
    return 'emoji';
  }

  static clone(node: EmojiNode): EmojiNode {
    return new EmojiNode(node.__className, node.__text, node.__key);
  }

  constructor(className = '', text = '', key?: NodeKey) {
    super(text, key);
    this.__className = className;
  }

  static importJSON(json: SerializedEmojiNode): EmojiNode {
    return $createEmojiNode(json.className ?? '', json.text ?? '').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedEmojiNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__className = typeof json.className === 'string' ? json.className : '';
    return self;
  }

  exportJSON(): SerializedEmojiNode {
    return { ...super.exportJSON(), className: this.__className };
  }

  createDOM(config: EditorConfig): HTMLElement {
    const dom = super.createDOM(config);
    dom.className = this.__className;
    return dom;
  }

  updateDOM(prevNode: this, dom: HTMLElement, config: EditorConfig): boolean {
    if (prevNode.__className !== this.__className) return true;
    return super.updateDOM(prevNode, dom, config);
  }
}

export function $createEmojiNode(className: string, text: string): EmojiNode {
  return $applyNodeReplacement(new EmojiNode(className, text).setMode('token'));
}

export function $isEmojiNode(node: LexicalNode | null | undefined): node is EmojiNode {
  return node instanceof EmojiNode;
}

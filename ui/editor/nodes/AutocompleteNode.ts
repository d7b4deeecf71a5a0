import {
  $applyNodeReplacement,
  type DOMExportOutput,
  type EditorConfig,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type SerializedTextNode,
  type Spread,
  TextNode,
} from 'lexical';

export type SerializedAutocompleteNode = Spread<{ uuid: string }, SerializedTextNode>;

// A suggestion shown after the caret. The feature is off, so documents hold
// none; the type is known so that such a document still opens. A suggestion
// is never copied.
export class AutocompleteNode extends TextNode {
  __uuid: string;

  static getType(): string {
    return 'autocomplete';
  }

  static clone(node: AutocompleteNode): AutocompleteNode {
    return new AutocompleteNode(node.__text, node.__uuid, node.__key);
  }

  constructor(text = '', uuid = '', key?: NodeKey) {
    super(text, key);
    this.__uuid = uuid;
  }

  static importJSON(json: SerializedAutocompleteNode): AutocompleteNode {
    return $createAutocompleteNode(json.text ?? '', json.uuid ?? '').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedAutocompleteNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__uuid = typeof json.uuid === 'string' ? json.uuid : '';
    return self;
  }

  exportJSON(): SerializedAutocompleteNode {
    return { ...super.exportJSON(), uuid: this.__uuid };
  }

  exportDOM(): DOMExportOutput {
    return { element: null };
  }

  excludeFromCopy(): boolean {
    return true;
  }

  createDOM(config: EditorConfig): HTMLElement {
    const dom = super.createDOM(config);
    dom.classList.add('ve-autocomplete');
    return dom;
  }
}

export function $createAutocompleteNode(text: string, uuid: string): AutocompleteNode {
  return $applyNodeReplacement(new AutocompleteNode(text, uuid).setMode('token'));
}

export function $isAutocompleteNode(node: LexicalNode | null | undefined): node is AutocompleteNode {
  return node instanceof AutocompleteNode;
}

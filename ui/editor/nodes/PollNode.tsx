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
import { VOTER_NAME } from './pollVoter';
import { PollComponent } from '../objects/poll/PollComponent';
import { withVoteToggled } from '../objects/poll/pollLogic';

export const POLL_QUESTION_ATTRIBUTE = 'data-vantrel-poll-question';
export const POLL_OPTIONS_ATTRIBUTE = 'data-vantrel-poll-options';

export type PollOption = { text: string; uid: string; votes: string[] };

export type SerializedPollNode = Spread<{ question?: string; options?: PollOption[] }, SerializedLexicalNode>;

export function createPollOption(text = ''): PollOption {
  let uid = '';
  for (let i = 0; i < 5; i++) uid += String.fromCharCode(97 + Math.floor(Math.random() * 26));
  return { text, uid, votes: [] };
}

function readOptions(value: unknown): PollOption[] {
  if (!Array.isArray(value)) return [];
  return value
    .filter((o): o is Record<string, unknown> => !!o && typeof o === 'object')
    .map((o) => ({
      text: typeof o.text === 'string' ? o.text : '',
      uid: typeof o.uid === 'string' ? o.uid : createPollOption().uid,
      votes: Array.isArray(o.votes) ? o.votes.filter((v): v is string => typeof v === 'string') : [],
    }));
}

// A question with options people tick; a tick records this window's voter name.
export class PollNode extends DecoratorNode<JSX.Element> {
  __question: string;
  __options: PollOption[];

  static getType(): string {
    return 'poll';
  }

  static clone(node: PollNode): PollNode {
    return new PollNode(node.__question, node.__options, node.__key);
  }

  constructor(question = '', options: PollOption[] = [], key?: NodeKey) {
    super(key);
    this.__question = question;
    this.__options = options;
  }

  static importJSON(json: SerializedPollNode): PollNode {
    return $createPollNode().updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedPollNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__question = typeof json.question === 'string' ? json.question : '';
    self.__options = readOptions(json.options);
    return self;
  }

  exportJSON(): SerializedPollNode {
    const json: SerializedPollNode = super.exportJSON();
    if (this.__question !== '') json.question = this.__question;
    if (this.__options.length > 0) json.options = this.__options;
    return json;
  }

  static importDOM(): DOMConversionMap | null {
    return {
      span: (element: HTMLElement) =>
        element.hasAttribute(POLL_QUESTION_ATTRIBUTE) ? { conversion: $convertPollElement, priority: 2 } : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const span = $getDocument().createElement('span');
    span.setAttribute(POLL_QUESTION_ATTRIBUTE, this.__question);
    span.setAttribute(POLL_OPTIONS_ATTRIBUTE, JSON.stringify(this.__options));
    return { element: span };
  }

  createDOM(): HTMLElement {
    return $getDocument().createElement('span');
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

  getOptions(): PollOption[] {
    return this.getLatest().__options;
  }

  setOptions(options: PollOption[]): this {
    const self = this.getWritable();
    self.__options = options;
    return self;
  }

  toggleVote(uid: string, voter: string = VOTER_NAME): this {
    const self = this.getWritable();
    self.__options = withVoteToggled(self.__options, uid, voter);
    return self;
  }


  decorate(editor: LexicalEditor): JSX.Element {
    return <PollComponent editor={editor} nodeKey={this.getKey()} question={this.__question} options={this.__options} />;
  }
}

function $convertPollElement(element: HTMLElement): DOMConversionOutput {
  let options: PollOption[] = [];
  try {
    options = readOptions(JSON.parse(element.getAttribute(POLL_OPTIONS_ATTRIBUTE) ?? '[]'));
  } catch {
    options = [];
  }
  return { node: $createPollNode(element.getAttribute(POLL_QUESTION_ATTRIBUTE) ?? '', options) };
}

/** A new poll starts with its question and two empty options. */
export function $createNewPollNode(question: string): PollNode {
  return $createPollNode(question, [createPollOption(), createPollOption()]);
}

export function $createPollNode(question = '', options: PollOption[] = []): PollNode {
  return $applyNodeReplacement(new PollNode(question, options));
}

export function $isPollNode(node: LexicalNode | null | undefined): node is PollNode {
  return node instanceof PollNode;
}

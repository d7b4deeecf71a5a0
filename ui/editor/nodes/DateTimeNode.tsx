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

import { DateTimeComponent } from '../objects/date/DateTimeComponent';

export const DATETIME_ATTRIBUTE = 'data-vantrel-datetime';

export type SerializedDateTimeNode = Spread<{ dateTime: string }, SerializedLexicalNode>;

const pad = (n: number) => String(n).padStart(2, '0');

/** "Tue Mar 04 2025", then " HH:MM" when the stamp is not at local midnight. */
export function dateTimeText(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return 'Invalid Date';
  const day = date.toDateString();
  if (date.getHours() === 0 && date.getMinutes() === 0) return day;
  return `${day} ${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

/** The stamp for a picked calendar day: its local midnight, written in UTC. */
export function localMidnightISO(day: Date): string {
  return new Date(day.getFullYear(), day.getMonth(), day.getDate()).toISOString();
}

// A date stamp inside a line of text.
export class DateTimeNode extends DecoratorNode<JSX.Element> {
  __dateTime: string;

  static getType(): string {
    return 'datetime';
  }

  static clone(node: DateTimeNode): DateTimeNode {
    return new DateTimeNode(node.__dateTime, node.__key);
  }

  constructor(dateTime = '', key?: NodeKey) {
    super(key);
    this.__dateTime = dateTime;
  }

  static importJSON(json: SerializedDateTimeNode): DateTimeNode {
    return $createDateTimeNode(json.dateTime ?? '').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedDateTimeNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__dateTime = typeof json.dateTime === 'string' ? json.dateTime : '';
    return self;
  }

  exportJSON(): SerializedDateTimeNode {
    return { ...super.exportJSON(), dateTime: this.__dateTime };
  }

  static importDOM(): DOMConversionMap | null {
    return {
      span: (element: HTMLElement) => {
        if (element.hasAttribute(DATETIME_ATTRIBUTE)) return { conversion: $convertOwnSpan, priority: 2 };
        if (element.hasAttribute('data-rich-links') && richLinkDate(element) !== null) {
          return { conversion: $convertRichLinkSpan, priority: 2 };
        }
        return null;
      },
    };
  }

  exportDOM(): DOMExportOutput {
    const span = $getDocument().createElement('span');
    span.setAttribute(DATETIME_ATTRIBUTE, this.__dateTime);
    span.textContent = dateTimeText(this.__dateTime);
    return { element: span };
  }

  createDOM(): HTMLElement {
    const span = $getDocument().createElement('span');
    span.className = 've-datetime';
    return span;
  }

  updateDOM(): false {
    return false;
  }

  getTextContent(): string {
    return dateTimeText(this.__dateTime);
  }

  getDateTime(): string {
    return this.getLatest().__dateTime;
  }

  setDateTime(iso: string): this {
    const self = this.getWritable();
    self.__dateTime = iso;
    return self;
  }

  decorate(editor: LexicalEditor): JSX.Element {
    return <DateTimeComponent editor={editor} nodeKey={this.getKey()} dateTime={this.__dateTime} />;
  }
}

// Dates pasted from some office suites carry their value in a JSON attribute.
function richLinkDate(element: HTMLElement): string | null {
  try {
    const data = JSON.parse(element.getAttribute('data-rich-links') ?? '');
    const text = data?.type === 'date' ? data?.dat_df?.dfie_dt : undefined;
    if (typeof text !== 'string') return null;
    const date = new Date(text);
    return Number.isNaN(date.getTime()) ? null : date.toISOString();
  } catch {
    return null;
  }
}

function $convertOwnSpan(element: HTMLElement): DOMConversionOutput {
  return { node: $createDateTimeNode(element.getAttribute(DATETIME_ATTRIBUTE) ?? ''), after: () => [] };
}

function $convertRichLinkSpan(element: HTMLElement): DOMConversionOutput {
  return { node: $createDateTimeNode(richLinkDate(element) ?? ''), after: () => [] };
}

export function $createDateTimeNode(dateTime: string): DateTimeNode {
  return $applyNodeReplacement(new DateTimeNode(dateTime));
}

export function $isDateTimeNode(node: LexicalNode | null | undefined): node is DateTimeNode {
  return node instanceof DateTimeNode;
}

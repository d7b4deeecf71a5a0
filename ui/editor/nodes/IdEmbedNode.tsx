// The common body of the embeds stored as nothing but one id of an outside
// service (a Figma document, a YouTube video, an X post): the id is the whole
// state, and both the address shown and the frame's address follow from it
// by the service's rules in embedAddresses.ts.
import type { JSX } from 'react';
import { $getDocument, type DOMExportOutput, type ElementFormatType, type LexicalUpdateJSON, type NodeKey } from 'lexical';
import { DecoratorBlockNode, type SerializedDecoratorBlockNode } from '@lexical/react/LexicalDecoratorBlockNode';
import { BlockEmbed } from './BlockEmbed';
import { EmbedFrame } from './EmbedFrame';

export interface IdEmbedFrame {
  className: string;
  width: number;
  height: number;
  /** Shown (as the frame's title) when the id gives no address. */
  fallbackTitle: string;
  allowFullScreen?: boolean;
}

export abstract class IdEmbedNode extends DecoratorBlockNode {
  __id: string;

  constructor(id = '', format?: ElementFormatType, key?: NodeKey) {
    super(format, key);
    this.__id = id;
  }

  /** The attribute that marks this embed in copied HTML. */
  protected abstract domAttribute(): string;
  /** The address a person would open, or null for an id that is not well formed. */
  protected abstract address(): string | null;
  protected abstract frameAddress(): string | null;
  protected abstract frame(): IdEmbedFrame;

  /** The id as stored: a text, or nothing usable. */
  protected idFromJSON(value: unknown): string {
    return typeof value === 'string' ? value : '';
  }

  protected withIdFromJSON(json: LexicalUpdateJSON<SerializedDecoratorBlockNode>, value: unknown): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__id = this.idFromJSON(value);
    return self;
  }

  getId(): string {
    return this.__id;
  }

  getTextContent(): string {
    return this.address() ?? '';
  }

  // A marked block holding the address, which the importers read back.
  exportDOM(): DOMExportOutput {
    const div = $getDocument().createElement('div');
    div.setAttribute(this.domAttribute(), this.__id);
    div.textContent = this.address() ?? '';
    return { element: div };
  }

  decorate(): JSX.Element {
    const { className, width, height, fallbackTitle, allowFullScreen } = this.frame();
    return (
      <BlockEmbed format={this.__format}>
        <EmbedFrame
          className={className}
          width={width}
          height={height}
          src={this.frameAddress()}
          title={this.address() ?? fallbackTitle}
          allowFullScreen={allowFullScreen}
        />
      </BlockEmbed>
    );
  }
}

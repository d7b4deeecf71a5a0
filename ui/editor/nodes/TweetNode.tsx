import type { JSX } from 'react';
import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  type ElementFormatType,
  type LexicalNode,
  type LexicalUpdateJSON,
  type NodeKey,
  type Spread,
} from 'lexical';
import { DecoratorBlockNode, type SerializedDecoratorBlockNode } from '@lexical/react/LexicalDecoratorBlockNode';
import { BlockEmbed } from './BlockEmbed';
import { tweetAddress, tweetEmbedAddress } from './embedAddresses';
import { EmbedFrame } from './EmbedFrame';

export const TWEET_ATTRIBUTE = 'data-vantrel-tweet';

export type SerializedTweetNode = Spread<{ id: string }, SerializedDecoratorBlockNode>;

// A post of the X service, by its numeric id. The service's widget script is
// not loaded into the editor, so the post shows as its address.
export class TweetNode extends DecoratorBlockNode {
  __id: string;

  static getType(): string {
    return 'tweet';
  }

  static clone(node: TweetNode): TweetNode {
    return new TweetNode(node.__id, node.__format, node.__key);
  }

  constructor(id = '', format?: ElementFormatType, key?: NodeKey) {
    super(format, key);
    this.__id = id;
  }

  static importJSON(json: SerializedTweetNode): TweetNode {
    return $createTweetNode(String(json.id ?? '')).updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedTweetNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__id = typeof json.id === 'string' ? json.id : String(json.id ?? '');
    return self;
  }

  exportJSON(): SerializedTweetNode {
    return { ...super.exportJSON(), id: this.__id };
  }

  static importDOM(): DOMConversionMap | null {
    return {
      div: (element: HTMLElement) =>
        element.hasAttribute(TWEET_ATTRIBUTE) ? { conversion: $convertTweetElement, priority: 2 } : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const div = $getDocument().createElement('div');
    div.setAttribute(TWEET_ATTRIBUTE, this.__id);
    div.textContent = tweetAddress(this.__id) ?? '';
    return { element: div };
  }

  getId(): string {
    return this.__id;
  }

  getTextContent(): string {
    return tweetAddress(this.__id) ?? '';
  }

  // The service's own post widget, in its own sandboxed frame: its script
  // loads only when a post is shown, and never into the program's page.
  decorate(): JSX.Element {
    return (
      <BlockEmbed format={this.__format}>
        <EmbedFrame
          className="ve-tweet"
          width={550}
          height={420}
          src={tweetEmbedAddress(this.__id)}
          title={tweetAddress(this.__id) ?? 'Post'}
        />
      </BlockEmbed>
    );
  }
}

function $convertTweetElement(element: HTMLElement): DOMConversionOutput {
  return { node: $createTweetNode(element.getAttribute(TWEET_ATTRIBUTE) ?? ''), after: () => [] };
}

export function $createTweetNode(id: string): TweetNode {
  return $applyNodeReplacement(new TweetNode(id));
}

export function $isTweetNode(node: LexicalNode | null | undefined): node is TweetNode {
  return node instanceof TweetNode;
}

// A post of the X service, by its numeric id, shown in the service's own
// post frame: sandboxed, its script loads only when a post is shown and
// never into the program's page.
import {
  $applyNodeReplacement,
  type DOMConversionMap,
  type DOMConversionOutput,
  type LexicalNode,
  type LexicalUpdateJSON,
  type Spread,
} from 'lexical';
import type { SerializedDecoratorBlockNode } from '@lexical/react/LexicalDecoratorBlockNode';
import { tweetAddress, tweetEmbedAddress } from './embedAddresses';
import { IdEmbedNode, type IdEmbedFrame } from './IdEmbedNode';

export const TWEET_ATTRIBUTE = 'data-vantrel-tweet';

export type SerializedTweetNode = Spread<{ id: string }, SerializedDecoratorBlockNode>;

export class TweetNode extends IdEmbedNode {
  static getType(): string {
    return 'tweet';
  }

  static clone(node: TweetNode): TweetNode {
    return new TweetNode(node.__id, node.__format, node.__key);
  }

  static importJSON(json: SerializedTweetNode): TweetNode {
    return $createTweetNode('').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedTweetNode>): this {
    return this.withIdFromJSON(json, json.id);
  }

  exportJSON(): SerializedTweetNode {
    return { ...super.exportJSON(), id: this.__id };
  }

  // Post ids are numbers too large for a JSON number to keep exactly; one
  // stored as a number is still read back.
  protected idFromJSON(value: unknown): string {
    return typeof value === 'string' ? value : String(value ?? '');
  }

  static importDOM(): DOMConversionMap | null {
    return {
      div: (element: HTMLElement) =>
        element.hasAttribute(TWEET_ATTRIBUTE) ? { conversion: $convertTweetElement, priority: 2 } : null,
    };
  }

  protected domAttribute() {
    return TWEET_ATTRIBUTE;
  }
  protected address() {
    return tweetAddress(this.__id);
  }
  protected frameAddress() {
    return tweetEmbedAddress(this.__id);
  }
  protected frame(): IdEmbedFrame {
    return { className: 've-tweet', width: 550, height: 420, fallbackTitle: 'Post' };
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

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
import { youTubeAddress, youTubeEmbedAddress } from './embedAddresses';
import { EmbedFrame } from './EmbedFrame';

export const YOUTUBE_ATTRIBUTE = 'data-vantrel-youtube';

export type SerializedYouTubeNode = Spread<{ videoID: string }, SerializedDecoratorBlockNode>;

// A YouTube video by its 11-character id, played from the privacy-enhanced address.
export class YouTubeNode extends DecoratorBlockNode {
  __id: string;

  static getType(): string {
    return 'youtube';
  }

  static clone(node: YouTubeNode): YouTubeNode {
    return new YouTubeNode(node.__id, node.__format, node.__key);
  }

  constructor(videoID = '', format?: ElementFormatType, key?: NodeKey) {
    super(format, key);
    this.__id = videoID;
  }

  static importJSON(json: SerializedYouTubeNode): YouTubeNode {
    return $createYouTubeNode(json.videoID ?? '').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedYouTubeNode>): this {
    const self = super.updateFromJSON(json).getWritable();
    self.__id = typeof json.videoID === 'string' ? json.videoID : '';
    return self;
  }

  exportJSON(): SerializedYouTubeNode {
    return { ...super.exportJSON(), videoID: this.__id };
  }

  static importDOM(): DOMConversionMap | null {
    return {
      iframe: (element: HTMLElement) =>
        element.hasAttribute(YOUTUBE_ATTRIBUTE) ? { conversion: $convertYouTubeElement, priority: 1 } : null,
    };
  }

  exportDOM(): DOMExportOutput {
    const iframe = $getDocument().createElement('iframe');
    iframe.setAttribute(YOUTUBE_ATTRIBUTE, this.__id);
    iframe.setAttribute('width', '560');
    iframe.setAttribute('height', '315');
    const src = youTubeEmbedAddress(this.__id);
    if (src) iframe.setAttribute('src', src);
    iframe.setAttribute('frameborder', '0');
    iframe.setAttribute(
      'allow',
      'accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture',
    );
    iframe.setAttribute('allowfullscreen', 'true');
    iframe.setAttribute('title', 'YouTube video');
    return { element: iframe };
  }

  getId(): string {
    return this.__id;
  }

  getTextContent(): string {
    return youTubeAddress(this.__id) ?? '';
  }

  decorate(): JSX.Element {
    return (
      <BlockEmbed format={this.__format}>
        <EmbedFrame
          className="ve-youtube"
          width={560}
          height={315}
          src={youTubeEmbedAddress(this.__id)}
          title={youTubeAddress(this.__id) ?? 'YouTube video'}
          allowFullScreen
        />
      </BlockEmbed>
    );
  }
}

function $convertYouTubeElement(element: HTMLElement): DOMConversionOutput {
  return { node: $createYouTubeNode(element.getAttribute(YOUTUBE_ATTRIBUTE) ?? '') };
}

export function $createYouTubeNode(videoID: string): YouTubeNode {
  return $applyNodeReplacement(new YouTubeNode(videoID));
}

export function $isYouTubeNode(node: LexicalNode | null | undefined): node is YouTubeNode {
  return node instanceof YouTubeNode;
}

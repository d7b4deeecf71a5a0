// A YouTube video by its 11-character id, played from the privacy-enhanced address.
import {
  $applyNodeReplacement,
  $getDocument,
  type DOMConversionMap,
  type DOMConversionOutput,
  type DOMExportOutput,
  type LexicalNode,
  type LexicalUpdateJSON,
  type Spread,
} from 'lexical';
import type { SerializedDecoratorBlockNode } from '@lexical/react/LexicalDecoratorBlockNode';
import { youTubeAddress, youTubeEmbedAddress } from './embedAddresses';
import { IdEmbedNode, type IdEmbedFrame } from './IdEmbedNode';

export const YOUTUBE_ATTRIBUTE = 'data-vantrel-youtube';

export type SerializedYouTubeNode = Spread<{ videoID: string }, SerializedDecoratorBlockNode>;

export class YouTubeNode extends IdEmbedNode {
  static getType(): string {
    return 'youtube';
  }

  static clone(node: YouTubeNode): YouTubeNode {
    return new YouTubeNode(node.__id, node.__format, node.__key);
  }

  static importJSON(json: SerializedYouTubeNode): YouTubeNode {
    return $createYouTubeNode('').updateFromJSON(json);
  }

  updateFromJSON(json: LexicalUpdateJSON<SerializedYouTubeNode>): this {
    return this.withIdFromJSON(json, json.videoID);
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

  // Copied HTML carries the player itself, so a video pasted elsewhere plays.
  exportDOM(): DOMExportOutput {
    const iframe = $getDocument().createElement('iframe');
    iframe.setAttribute(YOUTUBE_ATTRIBUTE, this.__id);
    iframe.setAttribute('width', '560');
    iframe.setAttribute('height', '315');
    const src = this.frameAddress();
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

  protected domAttribute() {
    return YOUTUBE_ATTRIBUTE;
  }
  protected address() {
    return youTubeAddress(this.__id);
  }
  protected frameAddress() {
    return youTubeEmbedAddress(this.__id);
  }
  protected frame(): IdEmbedFrame {
    return { className: 've-youtube', width: 560, height: 315, fallbackTitle: 'YouTube video', allowFullScreen: true };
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

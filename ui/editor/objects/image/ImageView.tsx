// A picture in a note: selected by a click, resized with handles at its
// edges and corners while selected, moved by dragging, with an optional
// caption edited in place. A picture that does not load shows a placeholder;
// a picture from another server waits for the user's click before it loads.
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  $getNodeByKey,
  CLICK_COMMAND,
  COMMAND_PRIORITY_LOW,
  type LexicalEditor,
  type NodeKey,
} from 'lexical';
import { useLexicalNodeSelection } from '@lexical/react/useLexicalNodeSelection';
import { mergeRegister } from '@lexical/utils';
import { LinkNode, AutoLinkNode } from '@lexical/link';
import { HashtagNode } from '@lexical/hashtag';
import { $isImageNode } from '../../nodes/ImageNode';
import { EmojiNode } from '../../nodes/EmojiNode';
import { KeywordNode } from '../../nodes/KeywordNode';
import type { NestedDocument } from '../../nodes/nestedDocument';
import { CAPTION_NAMESPACE, NestedDocumentEditor } from '../nested/NestedDocumentEditor';
import type { Handle } from './resizeLimits';
import { dragToResize } from './resizeDrag';
import { PICTURE_DRAG_TYPE } from './pictureDrag';
import { useOutsidePictureHost } from './outsidePicture';
import { OutsidePicturePlaceholder } from './OutsidePicturePlaceholder';

const CAPTION_NODES = [LinkNode, AutoLinkNode, HashtagNode, EmojiNode, KeywordNode];
const HANDLES: Handle[] = ['n', 'ne', 'e', 'se', 's', 'sw', 'w', 'nw'];
export const BROKEN_IMAGE =
  'data:image/svg+xml;utf8,' +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90" viewBox="0 0 120 90"><rect width="120" height="90" fill="#e5e7eb"/><path d="M20 70l25-30 20 22 12-12 23 20z" fill="#9ca3af"/><circle cx="85" cy="28" r="9" fill="#9ca3af"/><path d="M10 10l100 70" stroke="#ef4444" stroke-width="4"/></svg>',
  );

export interface ImageViewProps {
  editor: LexicalEditor;
  nodeKey: NodeKey;
  src: string;
  altText: string;
  width: number;
  height: number;
  maxWidth: number;
  showCaption: boolean;
  caption: NestedDocument;
}

export function ImageView(props: ImageViewProps) {
  const { editor, nodeKey, src, altText, width, height, maxWidth, showCaption, caption } = props;
  const [selected, setSelected, clearSelection] = useLexicalNodeSelection(nodeKey);
  const [broken, setBroken] = useState(false);
  const [live, setLive] = useState<{ width: number; height: number } | null>(null);
  const img = useRef<HTMLImageElement>(null);
  const placeholder = useRef<HTMLSpanElement>(null);
  const outsideHost = useOutsidePictureHost(src);
  useEffect(() => setBroken(false), [src]);

  useEffect(
    () =>
      mergeRegister(
        editor.registerCommand(
          CLICK_COMMAND,
          (event: MouseEvent) => {
            const target = event.target as Node | null;
            const onPlaceholder =
              !!target && !!placeholder.current?.contains(target) && !(target as Element).closest?.('button');
            if (target !== img.current && !onPlaceholder) return false;
            if (!event.shiftKey) clearSelection();
            setSelected(!selected || !event.shiftKey);
            return true;
          },
          COMMAND_PRIORITY_LOW,
        ),
      ),
    [clearSelection, editor, selected, setSelected],
  );

  const update = useCallback(
    (fn: (node: import('../../nodes/ImageNode').ImageNode) => void) =>
      editor.update(() => {
        const node = $getNodeByKey(nodeKey);
        if ($isImageNode(node)) fn(node);
      }),
    [editor, nodeKey],
  );

  const startResize = (handle: Handle, event: React.PointerEvent) =>
    dragToResize(handle, event, img.current, editor.getRootElement(), setLive, (size) =>
      update((node) => node.setWidthAndHeight(size.width, size.height)),
    );

  const size = live ?? { width: width || undefined, height: height || undefined };
  return (
    <span className={`ve-image-frame ${selected ? 've-selected' : ''}`} style={{ maxWidth: Math.max(maxWidth, live?.width ?? 0) }}>
      <span className="ve-image-box">
        {outsideHost !== null ? (
          <OutsidePicturePlaceholder ref={placeholder} host={outsideHost} src={src} altText={altText} />
        ) : (
          <img
            ref={img}
            src={broken ? BROKEN_IMAGE : src}
            // A large picture is decoded off the way of the first frames of its note.
            decoding="async"
            alt={broken ? 'Broken image' : altText}
            draggable={selected}
            onError={() => setBroken(true)}
            onDragStart={(e) => {
              e.dataTransfer.setData(PICTURE_DRAG_TYPE, nodeKey);
              e.dataTransfer.effectAllowed = 'move';
            }}
            style={{ width: size.width, height: size.height, maxWidth: '100%' }}
          />
        )}
        {selected &&
          outsideHost === null &&
          editor.isEditable() &&
          HANDLES.map((h) => (
            <span key={h} className={`ve-resize-handle ve-resize-${h}`} onPointerDown={(e) => startResize(h, e)} />
          ))}
      </span>
      {showCaption ? (
        <span className="ve-image-caption">
          <NestedDocumentEditor
            parent={editor}
            document={caption}
            nodes={CAPTION_NODES}
            placeholder="Enter a caption..."
            ariaLabel="Caption"
            namespace={CAPTION_NAMESPACE}
            onChange={(doc) => update((node) => node.setCaption(doc))}
          />
        </span>
      ) : (
        selected &&
        outsideHost === null &&
        editor.isEditable() && (
          <button
            type="button"
            className="ve-image-add-caption"
            onClick={() => update((node) => node.setShowCaption(true))}
          >
            Add Caption
          </button>
        )
      )}
    </span>
  );
}

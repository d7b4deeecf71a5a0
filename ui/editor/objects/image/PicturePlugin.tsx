// Picture files dropped on or pasted into the note go in as pictures with
// their file name as alt text, at the drop point; a selected picture dragged
// within the note moves there, keeping the link it sat in.
import { useEffect } from 'react';
import {
  $createRangeSelection,
  $getNodeByKey,
  $insertNodes,
  $isRangeSelection,
  $getSelection,
  $setSelection,
  $getNearestNodeFromDOMNode,
  $isTextNode,
  $isElementNode,
  COMMAND_PRIORITY_HIGH,
  DRAGOVER_COMMAND,
  DROP_COMMAND,
  PASTE_COMMAND,
  type LexicalEditor,
} from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { mergeRegister } from '@lexical/utils';
import { $createLinkNode, $isLinkNode } from '@lexical/link';
import { $createImageNode, $isImageNode } from '../../nodes/ImageNode';
import { isPictureFile, readAsDataAddress } from '../readPicture';
import { $insertInlineObject } from '../insertion';
import { PICTURE_DRAG_TYPE } from './pictureDrag';

export function PicturePlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(
    () =>
      mergeRegister(
        editor.registerCommand(
          DROP_COMMAND,
          (event: DragEvent) => {
            const moved = event.dataTransfer?.getData(PICTURE_DRAG_TYPE);
            if (moved) {
              event.preventDefault();
              movePicture(editor, moved, event);
              return true;
            }
            const files = pictureFiles(event.dataTransfer);
            if (files.length === 0) return false;
            event.preventDefault();
            editor.update(() => $selectDropPoint(event));
            void insertPictures(editor, files);
            return true;
          },
          COMMAND_PRIORITY_HIGH,
        ),
        editor.registerCommand(
          DRAGOVER_COMMAND,
          (event: DragEvent) => {
            const types = Array.from(event.dataTransfer?.types ?? []);
            if (!types.includes(PICTURE_DRAG_TYPE) && !types.includes('Files')) return false;
            event.preventDefault();
            return true;
          },
          COMMAND_PRIORITY_HIGH,
        ),
        editor.registerCommand(
          PASTE_COMMAND,
          (event) => {
            const files = pictureFiles((event as ClipboardEvent).clipboardData ?? null);
            if (files.length === 0) return false;
            event.preventDefault();
            void insertPictures(editor, files);
            return true;
          },
          COMMAND_PRIORITY_HIGH,
        ),
      ),
    [editor],
  );
  return null;
}

function pictureFiles(data: DataTransfer | null): File[] {
  return Array.from(data?.files ?? []).filter(isPictureFile);
}

/** Reads every file, then inserts them in order at the caret. */
export async function insertPictures(editor: LexicalEditor, files: File[]): Promise<void> {
  const read = await Promise.all(
    files.map((file) => readAsDataAddress(file).then((src) => ({ src, altText: file.name }), () => null)),
  );
  editor.update(() => {
    for (const picture of read) if (picture) $insertInlineObject($createImageNode(picture));
  });
}

function caretAtPoint(event: DragEvent): { node: Node; offset: number } | null {
  const doc = document as Document & {
    caretPositionFromPoint?: (x: number, y: number) => { offsetNode: Node; offset: number } | null;
  };
  if (doc.caretPositionFromPoint) {
    const p = doc.caretPositionFromPoint(event.clientX, event.clientY);
    return p ? { node: p.offsetNode, offset: p.offset } : null;
  }
  const range = document.caretRangeFromPoint?.(event.clientX, event.clientY);
  return range ? { node: range.startContainer, offset: range.startOffset } : null;
}

/** Puts the caret where the pointer dropped, when that is inside text. */
function $selectDropPoint(event: DragEvent): boolean {
  const point = caretAtPoint(event);
  if (!point) return false;
  const node = $getNearestNodeFromDOMNode(point.node);
  if (!node) return false;
  const selection = $createRangeSelection();
  if ($isTextNode(node)) {
    selection.anchor.set(node.getKey(), Math.min(point.offset, node.getTextContentSize()), 'text');
  } else if ($isElementNode(node)) {
    selection.anchor.set(node.getKey(), Math.min(point.offset, node.getChildrenSize()), 'element');
  } else {
    return false;
  }
  selection.focus.set(selection.anchor.key, selection.anchor.offset, selection.anchor.type);
  $setSelection(selection);
  return true;
}

function movePicture(editor: LexicalEditor, key: string, event: DragEvent): void {
  editor.update(() => {
    const picture = $getNodeByKey(key);
    if (!$isImageNode(picture)) return;
    if (!$selectDropPoint(event)) return;
    const selection = $getSelection();
    if (!$isRangeSelection(selection)) return;
    // Not into itself: dropping on the picture leaves it where it is.
    if (selection.anchor.getNode().is(picture)) return;
    const link = picture.getParent();
    const url = $isLinkNode(link) ? link.getURL() : null;
    picture.remove();
    if (link && $isLinkNode(link) && link.getChildrenSize() === 0) link.remove();
    const moved = $isImageNode(picture) ? picture : null;
    if (!moved) return;
    if (url) $insertNodes([$createLinkNode(url).append(moved)]);
    else $insertNodes([moved]);
  });
}

// Opens the whiteboard dialog for a new drawing or an existing one and
// stores what "Save" gives: a scene with a drawn element is inserted or
// replaces the drawing's scene; an empty one inserts nothing and removes an
// existing drawing (undo brings it back). Discarding removes a drawing that
// never had elements.
import { useEffect, useState } from 'react';
import { $getNodeByKey, COMMAND_PRIORITY_EDITOR, type BaseSelection, $getSelection, $setSelection, type NodeKey } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { useEditorMenus } from '../../editor/menuContext';
import { $createWhiteboardNode, $isWhiteboardNode, sceneHasDrawing } from '../../nodes/WhiteboardNode';
import { OPEN_WHITEBOARD_COMMAND } from '../whiteboardCommands';
import { $insertBlockObject } from '../insertion';
import { WhiteboardDialog } from './WhiteboardDialog';
import { readScene, type StoredScene } from './whiteboardScene';

type Open = { key: NodeKey | null; initial: StoredScene; caret: BaseSelection | null };

export function WhiteboardPlugin() {
  const [editor] = useLexicalComposerContext();
  const [open, setOpen] = useState<Open | null>(null);
  const menus = useEditorMenus();

  useEffect(
    () =>
      editor.registerCommand(
        OPEN_WHITEBOARD_COMMAND,
        (key) => {
          const { data, caret } = editor.getEditorState().read(() => {
            const node = key ? $getNodeByKey(key) : null;
            return { data: $isWhiteboardNode(node) ? node.getData() : '', caret: $getSelection()?.clone() ?? null };
          });
          setOpen({ key, initial: readScene(data), caret });
          return true;
        },
        COMMAND_PRIORITY_EDITOR,
      ),
    [editor],
  );

  useEffect(() => {
    menus.setMenuOpen('whiteboard', open !== null);
  }, [menus, open]);

  if (!open) return null;
  const close = () => {
    setOpen(null);
    editor.focus();
  };
  const save = (scene: StoredScene) => {
    const data = JSON.stringify(scene);
    editor.update(() => {
      const node = open.key ? $getNodeByKey(open.key) : null;
      if (!sceneHasDrawing(data)) {
        if ($isWhiteboardNode(node)) node.remove();
        return;
      }
      if ($isWhiteboardNode(node)) node.setData(data);
      else {
        if (open.caret && !$getSelection()) $setSelection(open.caret.clone());
        $insertBlockObject($createWhiteboardNode(data));
      }
    });
    close();
  };
  const discard = () => {
    editor.update(() => {
      const node = open.key ? $getNodeByKey(open.key) : null;
      if ($isWhiteboardNode(node) && !sceneHasDrawing(node.getData())) node.remove();
    });
    close();
  };
  return <WhiteboardDialog initial={open.initial} onSave={save} onDiscard={discard} />;
}

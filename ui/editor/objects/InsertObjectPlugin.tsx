// Answers INSERT_OBJECT_COMMAND: simple objects go in at once, the rest open
// their insert dialog. The caret is remembered when a dialog opens and put
// back before the object goes in, since the dialog takes the focus.
import { useCallback, useEffect, useState } from 'react';
import {
  $getSelection,
  $setSelection,
  COMMAND_PRIORITY_EDITOR,
  type BaseSelection,
  type LexicalEditor,
} from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $createHorizontalRuleNode } from '@lexical/extension';
import { INSERT_OBJECT_COMMAND, type InsertObjectRequest } from '../insert/insertObject';
import { $createPageBreakNode } from '../nodes/PageBreakNode';
import { $createStickyNode } from '../nodes/StickyNode';
import { $createDateTimeNode, localMidnightISO } from '../nodes/DateTimeNode';
import { $createNewPollNode } from '../nodes/PollNode';
import { $createEquationNode } from '../nodes/EquationNode';
import { $createImageNode } from '../nodes/ImageNode';
import { $createTweetNode } from '../nodes/TweetNode';
import { $createYouTubeNode } from '../nodes/YouTubeNode';
import { $createFigmaNode } from '../nodes/FigmaNode';
import { $createCollapsibleSection, $createLayout, $createTableWithHeaders } from '../document/create';
import { $getRoot } from 'lexical';
import { useEditorMenus } from '../editor/menuContext';
import { $insertBlockObject, $insertInlineObject, $selectionInTableCell } from './insertion';
import { InsertTableDialog } from './InsertTableDialog';
import { InsertPollDialog } from './InsertPollDialog';
import { InsertColumnsDialog } from './InsertColumnsDialog';
import { InsertEquationDialog } from './InsertEquationDialog';
import { InsertImageDialog } from './InsertImageDialog';
import { EmbedDialog } from './EmbedDialog';
import type { EmbedKind } from './embedServices';
import { BUILT_IN_GIF, BUILT_IN_GIF_ALT } from './builtInGif';
import { OPEN_WHITEBOARD_COMMAND } from './whiteboardCommands';
import { allowOutsidePicture } from './image/outsidePicture';

type OpenDialog =
  | { kind: 'table' | 'poll' | 'columns' | 'image' }
  | { kind: 'equation'; inline: boolean }
  | { kind: EmbedKind };

export function InsertObjectPlugin() {
  const [editor] = useLexicalComposerContext();
  const [dialog, setDialog] = useState<OpenDialog | null>(null);
  const [caret, setCaret] = useState<BaseSelection | null>(null);
  const menus = useEditorMenus();

  useEffect(
    () =>
      editor.registerCommand(
        INSERT_OBJECT_COMMAND,
        (request) => {
          const opens = insertAtOnce(editor, request);
          if (opens) {
            setCaret(editor.getEditorState().read(() => $getSelection()?.clone() ?? null));
            setDialog(opens);
          }
          return true;
        },
        COMMAND_PRIORITY_EDITOR,
      ),
    [editor],
  );

  useEffect(() => {
    menus.setMenuOpen('object', dialog !== null);
  }, [dialog, menus]);

  const close = useCallback(() => {
    setDialog(null);
    editor.focus();
  }, [editor]);

  const insert = useCallback(
    (fn: () => void) => {
      editor.update(() => {
        if (caret && !$getSelection()) $setSelection(caret.clone());
        fn();
      });
      setDialog(null);
      editor.focus();
    },
    [caret, editor],
  );

  if (!dialog) return null;
  switch (dialog.kind) {
    case 'table':
      return (
        <InsertTableDialog
          onClose={close}
          onInsert={(rows, columns) =>
            insert(() => {
              if ($selectionInTableCell()) return;
              const { node, caret: first } = $createTableWithHeaders(rows, columns);
              $insertBlockObject(node);
              first.selectStart();
            })
          }
        />
      );
    case 'poll':
      return <InsertPollDialog onClose={close} onInsert={(q) => insert(() => $insertBlockObject($createNewPollNode(q)))} />;
    case 'columns':
      return (
        <InsertColumnsDialog
          onClose={close}
          onInsert={(template) =>
            insert(() => {
              const { node, caret: first } = $createLayout(template);
              $insertBlockObject(node);
              first.selectStart();
            })
          }
        />
      );
    case 'equation':
      return (
        <InsertEquationDialog
          initialInline={dialog.inline}
          onClose={close}
          onInsert={(equation, inline) =>
            insert(() => {
              const node = $createEquationNode(equation, inline);
              if (inline) $insertInlineObject(node);
              else $insertBlockObject(node);
            })
          }
        />
      );
    case 'image':
      return (
        <InsertImageDialog
          onClose={close}
          onInsert={(src, altText) => {
            // The user asked for this address, so it is shown at once.
            allowOutsidePicture(src);
            insert(() => $insertInlineObject($createImageNode({ src, altText })));
          }}
        />
      );
    case 'tweet':
    case 'youtube':
    case 'figma': {
      const kind = dialog.kind;
      return <EmbedDialog kind={kind} onClose={close} onInsert={(id) => insert(() => $insertBlockObject(createEmbed(kind, id)))} />;
    }
  }
}

export function createEmbed(kind: EmbedKind, id: string) {
  if (kind === 'tweet') return $createTweetNode(id);
  if (kind === 'youtube') return $createYouTubeNode(id);
  return $createFigmaNode(id);
}

/** Inserts what needs no dialog; otherwise says which dialog to open. */
function insertAtOnce(editor: LexicalEditor, request: InsertObjectRequest): OpenDialog | null {
  switch (request.kind) {
    case 'table':
    case 'poll':
    case 'columns':
    case 'image':
    case 'tweet':
    case 'youtube':
    case 'figma':
      return { kind: request.kind };
    case 'equation':
      return { kind: 'equation', inline: request.inline ?? true };
    case 'whiteboard':
      editor.dispatchCommand(OPEN_WHITEBOARD_COMMAND, null);
      return null;
  }
  editor.update(() => {
    switch (request.kind) {
      case 'horizontal-rule':
        $insertBlockObject($createHorizontalRuleNode());
        break;
      case 'page-break':
        $insertBlockObject($createPageBreakNode());
        break;
      case 'sticky':
        $getRoot().append($createStickyNode());
        break;
      case 'collapsible': {
        const { node, caret } = $createCollapsibleSection();
        $insertBlockObject(node);
        caret.selectStart();
        break;
      }
      case 'date':
        $insertInlineObject($createDateTimeNode(localMidnightISO(request.date ?? new Date())));
        break;
      case 'gif':
        $insertInlineObject($createImageNode({ src: BUILT_IN_GIF, altText: BUILT_IN_GIF_ALT }));
        break;
    }
  });
  return null;
}

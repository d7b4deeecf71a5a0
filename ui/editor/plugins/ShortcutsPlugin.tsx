// Runs the editor's keyboard shortcuts (see commands/shortcuts.ts); a matched
// shortcut is consumed so the page and the browser never see it.
import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import {
  COMMAND_PRIORITY_NORMAL,
  FORMAT_ELEMENT_COMMAND,
  FORMAT_TEXT_COMMAND,
  INDENT_CONTENT_COMMAND,
  KEY_DOWN_COMMAND,
  OUTDENT_CONTENT_COMMAND,
  REDO_COMMAND,
  UNDO_COMMAND,
  type LexicalEditor,
} from 'lexical';
import { shortcutFor, type ShortcutAction } from '../commands/shortcuts';
import { formatBlock } from '../commands/blockFormat';
import { clearFormatting } from '../commands/clearFormatting';
import { INSERT_COMMENT_COMMAND, toggleLink } from '../commands/link';
import { stepFontSize } from '../commands/textStyle';

function run(editor: LexicalEditor, action: ShortcutAction): void {
  switch (action) {
    case 'paragraph':
    case 'h1':
    case 'h2':
    case 'h3':
    case 'number':
    case 'bullet':
    case 'check':
    case 'code':
    case 'quote':
      return formatBlock(editor, action);
    case 'strikethrough':
    case 'lowercase':
    case 'uppercase':
    case 'capitalize':
    case 'subscript':
    case 'superscript':
    case 'bold':
    case 'italic':
    case 'underline':
      return void editor.dispatchCommand(FORMAT_TEXT_COMMAND, action);
    case 'inlineCode':
      return void editor.dispatchCommand(FORMAT_TEXT_COMMAND, 'code');
    case 'indent':
      return void editor.dispatchCommand(INDENT_CONTENT_COMMAND, undefined);
    case 'outdent':
      return void editor.dispatchCommand(OUTDENT_CONTENT_COMMAND, undefined);
    case 'left':
    case 'center':
    case 'right':
    case 'justify':
      return void editor.dispatchCommand(FORMAT_ELEMENT_COMMAND, action);
    case 'larger':
    case 'smaller':
      return stepFontSize(editor, action);
    case 'clearFormatting':
      return clearFormatting(editor);
    case 'link':
      return toggleLink(editor);
    case 'comment':
      return void editor.dispatchCommand(INSERT_COMMENT_COMMAND, undefined);
    case 'undo':
      return void editor.dispatchCommand(UNDO_COMMAND, undefined);
    case 'redo':
      return void editor.dispatchCommand(REDO_COMMAND, undefined);
  }
}

export function ShortcutsPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(
    () =>
      editor.registerCommand(
        KEY_DOWN_COMMAND,
        (event) => {
          const action = shortcutFor(event);
          if (action === null || !editor.isEditable()) return false;
          event.preventDefault();
          event.stopPropagation();
          run(editor, action);
          return true;
        },
        COMMAND_PRIORITY_NORMAL,
      ),
    [editor],
  );
  return null;
}

// Undo and redo, disabled when there is nothing to take back or redo.
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { REDO_COMMAND, UNDO_COMMAND } from 'lexical';
import { Redo2, Undo2 } from 'lucide-react';
import { ToolbarButton } from './ToolbarButton';

export function HistoryControls({ canUndo, canRedo, editable }: { canUndo: boolean; canRedo: boolean; editable: boolean }) {
  const [editor] = useLexicalComposerContext();
  return (
    <>
      <ToolbarButton label="Undo (Ctrl+Z)" disabled={!editable || !canUndo} onClick={() => editor.dispatchCommand(UNDO_COMMAND, undefined)}>
        <Undo2 size={16} />
      </ToolbarButton>
      <ToolbarButton label="Redo (Ctrl+Y)" disabled={!editable || !canRedo} onClick={() => editor.dispatchCommand(REDO_COMMAND, undefined)}>
        <Redo2 size={16} />
      </ToolbarButton>
    </>
  );
}

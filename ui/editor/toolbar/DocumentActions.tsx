// Whole-document actions at the end of the toolbar: clear (after asking),
// the read-only lock, and the markdown conversion.
import { useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $createParagraphNode, $getRoot } from 'lexical';
import { FileCode, Lock, LockOpen, Trash2 } from 'lucide-react';
import { ConfirmDialog } from '@common/ui/ConfirmDialog';
import { ToolbarButton } from './ToolbarButton';
import { toggleMarkdown } from '../markdown/convert';
import { useBuilding } from '../editor/building';

export function DocumentActions({ editable, isEmpty }: { editable: boolean; isEmpty: boolean }) {
  const [editor] = useLexicalComposerContext();
  const [asking, setAsking] = useState(false);
  // A long note still being built stays read-only until it is whole.
  const building = useBuilding(editor);

  const clear = () => {
    editor.update(() => {
      const paragraph = $createParagraphNode();
      $getRoot().clear().append(paragraph);
      paragraph.select();
    });
  };

  return (
    <>
      <ToolbarButton label="Clear" disabled={!editable || isEmpty} onClick={() => setAsking(true)}>
        <Trash2 size={16} />
      </ToolbarButton>
      <ToolbarButton label="Read-Only Mode" pressed={!editable} disabled={building} onClick={() => editor.setEditable(!editor.isEditable())}>
        {editable ? <LockOpen size={16} /> : <Lock size={16} />}
      </ToolbarButton>
      <ToolbarButton label="Convert From Markdown" disabled={!editable} onClick={() => toggleMarkdown(editor)}>
        <FileCode size={16} />
      </ToolbarButton>
      <ConfirmDialog
        open={asking}
        onOpenChange={setAsking}
        title="Clear editor"
        closeButton
        message="Are you sure you want to clear the editor?"
        confirmLabel="Clear"
        destructive
        onConfirm={clear}
        onCloseAutoFocus={(event) => {
          // Back to the document (the caret in the empty paragraph after a
          // clear), not to the toolbar button that opened the dialog.
          event.preventDefault();
          editor.focus();
        }}
      />
    </>
  );
}

// A formula in the note: typeset, and switched to an editing field by a
// double click or when it alone is selected. Moving the selection elsewhere
// stores the edited text; Escape stores it and puts the caret after it.
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  $getNodeByKey,
  $getSelection,
  $isNodeSelection,
  COMMAND_PRIORITY_HIGH,
  KEY_ESCAPE_COMMAND,
  SELECTION_CHANGE_COMMAND,
  type LexicalEditor,
  type NodeKey,
} from 'lexical';
import { mergeRegister } from '@lexical/utils';
import { $isEquationNode } from '../../nodes/EquationNode';
import { EquationView } from '../../nodes/EquationView';

export function EquationComponent({
  editor,
  nodeKey,
  equation,
  inline,
}: {
  editor: LexicalEditor;
  nodeKey: NodeKey;
  equation: string;
  inline: boolean;
}) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(equation);
  const field = useRef<HTMLInputElement & HTMLTextAreaElement>(null);
  useEffect(() => {
    if (!editing) setText(equation);
  }, [equation, editing]);

  const store = useCallback(
    (caretAfter: boolean) => {
      setEditing(false);
      editor.update(() => {
        const node = $getNodeByKey(nodeKey);
        if (!$isEquationNode(node)) return;
        if (node.getEquation() !== text) node.setEquation(text);
        if (caretAfter) node.selectNext(0, 0);
      });
      if (caretAfter) editor.focus();
    },
    [editor, nodeKey, text],
  );

  useEffect(() => {
    if (editing) {
      field.current?.focus();
      return;
    }
    return mergeRegister(
      editor.registerCommand(
        SELECTION_CHANGE_COMMAND,
        () => {
          const selection = $getSelection();
          const alone =
            $isNodeSelection(selection) && selection.getNodes().length === 1 && selection.has(nodeKey);
          if (alone && editor.isEditable()) setEditing(true);
          return false;
        },
        COMMAND_PRIORITY_HIGH,
      ),
    );
  }, [editing, editor, nodeKey]);

  useEffect(() => {
    if (!editing) return;
    return editor.registerCommand(
      KEY_ESCAPE_COMMAND,
      () => {
        store(true);
        return true;
      },
      COMMAND_PRIORITY_HIGH,
    );
  }, [editing, editor, store]);

  if (!editing) {
    return (
      <span onDoubleClick={() => editor.isEditable() && setEditing(true)} className="ve-equation">
        <EquationView equation={equation} inline={inline} />
      </span>
    );
  }
  const keys = (e: React.KeyboardEvent) => {
    e.stopPropagation();
    if (e.key === 'Escape') {
      e.preventDefault();
      store(true);
    }
  };
  return inline ? (
    <span className="ve-equation-editor">
      $
      <input
        ref={field}
        aria-label="Equation"
        className="ve-equation-input"
        value={text}
        size={Math.max(4, text.length)}
        onChange={(e) => setText(e.target.value)}
        onBlur={() => store(false)}
        onKeyDown={keys}
      />
      $
    </span>
  ) : (
    <div className="ve-equation-editor">
      <div>$$</div>
      <textarea
        ref={field}
        aria-label="Equation"
        className="ve-equation-input w-full"
        value={text}
        onChange={(e) => setText(e.target.value)}
        onBlur={() => store(false)}
        onKeyDown={keys}
      />
      <div>$$</div>
    </div>
  );
}

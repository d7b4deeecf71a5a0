// The two roads to a new reference, "{{" typed in the text and the search
// dialog the slash command asks for, both end in the field chooser; its
// choice becomes a reference at the caret.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import {
  $getSelection,
  $isRangeSelection,
  $setSelection,
  COMMAND_PRIORITY_EDITOR,
  type BaseSelection,
} from 'lexical';
import type { Leaf } from '@store/records';
import { useLeafContext } from '../editor/leafContext';
import { OPEN_REFERENCE_SEARCH_COMMAND } from '../insert/referenceSearch';
import { $createLeafReferenceNode } from '../nodes/LeafReferenceNode';
import { FieldChooser } from '../references/FieldChooser';
import { ReferenceSearchDialog } from '../references/ReferenceSearchDialog';
import { ReferenceTypeaheadPlugin } from './ReferenceTypeaheadPlugin';

export function ReferenceInsertPlugin() {
  const [editor] = useLexicalComposerContext();
  const { leafs } = useLeafContext();
  const [searching, setSearching] = useState(false);
  const [chosen, setChosen] = useState<Leaf | null>(null);
  // Where the caret was when a picker opened: the dialogs take the focus.
  const caret = useRef<BaseSelection | null>(null);

  const rememberCaret = useCallback(() => {
    editor.getEditorState().read(() => {
      caret.current = $getSelection()?.clone() ?? null;
    });
  }, [editor]);

  useEffect(
    () =>
      editor.registerCommand(
        OPEN_REFERENCE_SEARCH_COMMAND,
        () => {
          rememberCaret();
          setSearching(true);
          return true;
        },
        COMMAND_PRIORITY_EDITOR,
      ),
    [editor, rememberCaret],
  );

  const pick = useCallback(
    (leaf: Leaf) => {
      rememberCaret();
      setSearching(false);
      setChosen(leaf);
    },
    [rememberCaret],
  );

  const insert = (leaf: Leaf, field: string) => {
    setChosen(null);
    editor.update(() => {
      let selection = $getSelection();
      if (!$isRangeSelection(selection) && $isRangeSelection(caret.current)) {
        $setSelection(caret.current.clone());
        selection = $getSelection();
      }
      if ($isRangeSelection(selection)) selection.insertNodes([$createLeafReferenceNode(leaf.id, field)]);
    });
    editor.focus();
  };

  // Back to the text where the picker was opened, also when nothing was chosen.
  const backToText = () => {
    editor.update(() => {
      if (!$isRangeSelection($getSelection()) && $isRangeSelection(caret.current)) $setSelection(caret.current.clone());
    });
    editor.focus();
  };

  return (
    <>
      <ReferenceTypeaheadPlugin onPick={pick} />
      {searching && (
        <ReferenceSearchDialog
          leafs={leafs}
          onChoose={pick}
          onClose={() => {
            setSearching(false);
            backToText();
          }}
        />
      )}
      {chosen && (
        <FieldChooser
          leaf={chosen}
          onChoose={(field) => insert(chosen, field)}
          onCancel={() => {
            setChosen(null);
            backToText();
          }}
        />
      )}
    </>
  );
}

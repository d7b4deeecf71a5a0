// The editor the toolbar's text controls act on: a picture's caption while
// the caret is in it, the note's editor otherwise.
import { createContext, useContext } from 'react';
import type { LexicalEditor } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { CAPTION_NAMESPACE } from '../objects/nested/NestedDocumentEditor';

export const ActiveEditorContext = createContext<LexicalEditor | null>(null);

export function useActiveEditor(): LexicalEditor {
  const [editor] = useLexicalComposerContext();
  return useContext(ActiveEditorContext) ?? editor;
}

export function isCaptionEditor(editor: LexicalEditor): boolean {
  return editor._config.namespace === CAPTION_NAMESPACE;
}

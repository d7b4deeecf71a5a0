import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { registerStructuralRules } from '../document/structure';

/** Keeps tables, sections and columns well formed while the user edits. */
export function StructuralRulesPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(() => registerStructuralRules(editor), [editor]);
  return null;
}

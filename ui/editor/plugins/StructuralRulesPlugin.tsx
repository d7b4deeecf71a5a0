import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { mergeRegister } from '@lexical/utils';
import { registerStructuralRules } from '../document/structure';
import { registerUntrustedContentRules } from '../document/untrustedContent';

/**
 * Keeps tables, sections and columns well formed while the user edits, and
 * pasted links and styles within the document's rules.
 */
export function StructuralRulesPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(() => mergeRegister(registerStructuralRules(editor), registerUntrustedContentRules(editor)), [editor]);
  return null;
}

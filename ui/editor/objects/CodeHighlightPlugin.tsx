// Colours code blocks after every change; a block without a language is
// given "javascript". Enter at the end of a block ending in two empty lines
// leaves it (the framework's own rule for code blocks).
//
// Opening a note must not rewrite it, so blocks are left as stored while a
// document is loaded and in the pass the framework makes over existing
// nodes when the highlighter registers; the next edit of a block colours it.
import { useEffect } from 'react';
import { $hasUpdateTag, HISTORY_MERGE_TAG } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { PrismTokenizer, registerCodeHighlighting, type Tokenizer } from '@lexical/code-prism';
import { LOAD_TAG } from '../plugins/DocumentSyncPlugin';

const $asStored = () => $hasUpdateTag(LOAD_TAG) || $hasUpdateTag(HISTORY_MERGE_TAG);

export const codeTokenizer: Tokenizer = {
  get defaultLanguage() {
    return $asStored() ? null : PrismTokenizer.defaultLanguage;
  },
  tokenize: (code, language) => PrismTokenizer.tokenize(code, language),
  $tokenize(codeNode, language) {
    if ($asStored()) return codeNode.getChildren();
    return PrismTokenizer.$tokenize(codeNode, language);
  },
};

export function CodeHighlightPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(() => registerCodeHighlighting(editor, codeTokenizer), [editor]);
  return null;
}

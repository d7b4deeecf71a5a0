// Colours code blocks after every change; a block without a language is
// given "javascript". Enter at the end of a block ending in two empty lines
// leaves it (the framework's own rule for code blocks).
//
// Opening a note must not rewrite it, so blocks are left as stored while a
// document is loaded and in the pass the framework makes over existing
// nodes when the highlighter registers; the next edit of a block colours it.
// Only a block in the older plain-text form is brought to the highlighted
// form as soon as it is shown.
import { useEffect } from 'react';
import { $getNodeByKey, $hasUpdateTag, $isTabNode, $isTextNode, $nodesOfType, HISTORY_MERGE_TAG, mergeRegister, type LexicalEditor } from 'lexical';
import { $isCodeHighlightNode, CodeNode } from '@lexical/code';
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
  useEffect(() => mergeRegister(registerCodeHighlighting(editor, codeTokenizer), registerOlderFormUpgrade(editor)), [editor]);
  return null;
}

/** After a load, blocks holding plain text runs are coloured as if edited. */
function registerOlderFormUpgrade(editor: LexicalEditor): () => void {
  return editor.registerUpdateListener(({ tags, editorState }) => {
    if (!tags.has(LOAD_TAG)) return;
    const older = editorState.read(() =>
      $nodesOfType(CodeNode)
        .filter((code) => code.getChildren().some((c) => $isTextNode(c) && !$isCodeHighlightNode(c) && !$isTabNode(c)))
        .map((code) => code.getKey()),
    );
    if (older.length > 0) editor.update(() => older.forEach((key) => $getNodeByKey(key)?.markDirty()));
  });
}

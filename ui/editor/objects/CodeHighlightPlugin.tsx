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
import {
  $getNodeByKey,
  $getSelection,
  $hasUpdateTag,
  $isLineBreakNode,
  $isRangeSelection,
  $isTabNode,
  $isTextNode,
  $nodesOfType,
  HISTORY_MERGE_TAG,
  mergeRegister,
  type LexicalEditor,
  type LexicalNode,
  type NodeKey,
} from 'lexical';
import { $isCodeHighlightNode, CodeNode } from '@lexical/code';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { PrismTokenizer, registerCodeHighlighting, type Tokenizer } from '@lexical/code-prism';
import { LOAD_TAG } from '../plugins/DocumentSyncPlugin';

const $asStored = () => $hasUpdateTag(LOAD_TAG) || $hasUpdateTag(HISTORY_MERGE_TAG);

// A caret on an empty line is kept by the highlighter as a child index of the
// block. The first colouring of a stored block splits its runs into more
// children, so that index would land on an earlier line: the line is noted
// here before colouring and the caret put back on it afterwards.
const caretLines = new Map<NodeKey, number>();

const linesBefore = (children: LexicalNode[], index: number) =>
  children.slice(0, index).filter($isLineBreakNode).length;

function $noteCaretLine(code: CodeNode): void {
  const selection = $getSelection();
  if (!$isRangeSelection(selection) || !selection.isCollapsed()) return;
  const { key, type, offset } = selection.anchor;
  if (type !== 'element' || key !== code.getKey() || offset === 0) return;
  const children = code.getChildren();
  if ($isLineBreakNode(children[offset - 1])) caretLines.set(key, linesBefore(children, offset));
}

function $restoreCaretLine(code: CodeNode): void {
  const line = caretLines.get(code.getKey());
  if (line === undefined) return;
  caretLines.delete(code.getKey());
  const selection = $getSelection();
  if (!$isRangeSelection(selection) || selection.anchor.key !== code.getKey() || selection.anchor.type !== 'element') return;
  const children = code.getChildren();
  let seen = 0;
  const index = children.findIndex((c) => $isLineBreakNode(c) && ++seen === line);
  if (index >= 0 && selection.anchor.offset !== index + 1) code.select(index + 1, index + 1);
}

export const codeTokenizer: Tokenizer = {
  get defaultLanguage() {
    return $asStored() ? null : PrismTokenizer.defaultLanguage;
  },
  tokenize: (code, language) => PrismTokenizer.tokenize(code, language),
  $tokenize(codeNode, language) {
    if ($asStored()) return codeNode.getChildren();
    $noteCaretLine(codeNode);
    return PrismTokenizer.$tokenize(codeNode, language);
  },
};

export function CodeHighlightPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(
    () =>
      mergeRegister(
        registerCodeHighlighting(editor, codeTokenizer),
        // Registered after the highlighter, so it runs after its pass over a block.
        editor.registerNodeTransform(CodeNode, $restoreCaretLine),
        registerOlderFormUpgrade(editor),
      ),
    [editor],
  );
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

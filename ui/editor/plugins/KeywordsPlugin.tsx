// A word of congratulation typed as a whole word becomes a highlighted
// "keyword" node; a keyword edited into something else turns back to text.
import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $createTextNode, TextNode } from 'lexical';
import { $isCodeNode } from '@lexical/code';
import { mergeRegister } from '@lexical/utils';
import { $createKeywordNode, $isKeywordNode, KeywordNode } from '../nodes/KeywordNode';
import { findCongratulation } from '../transforms/congratulations';
import { $typedAtCaret } from '../transforms/typedAtCaret';

function $markKeyword(node: TextNode): void {
  if (!node.isSimpleText() || $isKeywordNode(node) || $isCodeNode(node.getParent())) return;
  const text = node.getTextContent();
  const found = findCongratulation(text);
  // The word is complete once something follows it (or the caret leaves it).
  if (found === null || found.end === text.length || !$typedAtCaret(node, found.end, 1)) return;
  const parts = node.splitText(found.start, found.end);
  const word = found.start === 0 ? parts[0] : parts[1];
  const keyword = $createKeywordNode(word.getTextContent()).setFormat(word.getFormat()).setStyle(word.getStyle());
  word.replace(keyword);
}

function $unmarkKeyword(node: KeywordNode): void {
  const text = node.getTextContent();
  const found = findCongratulation(text);
  if (found !== null && found.start === 0 && found.end === text.length) return;
  if (!$typedAtCaret(node, 0, text.length)) return;
  node.replace($createTextNode(text).setFormat(node.getFormat()).setStyle(node.getStyle()));
}

export function KeywordsPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(
    () => mergeRegister(editor.registerNodeTransform(TextNode, $markKeyword), editor.registerNodeTransform(KeywordNode, $unmarkKeyword)),
    [editor],
  );
  return null;
}

// Typed emoticons become emoji nodes (deleted as one unit) as soon as they are complete.
import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { TextNode } from 'lexical';
import { $isCodeNode } from '@lexical/code';
import { $createEmojiNode } from '../nodes/EmojiNode';
import { findEmoticon } from '../transforms/emoticons';
import { $typedAtCaret } from '../transforms/typedAtCaret';

function $emojify(node: TextNode): void {
  if (!node.isSimpleText() || $isCodeNode(node.getParent())) return;
  const found = findEmoticon(node.getTextContent());
  if (found === null || !$typedAtCaret(node, found.index + found.length)) return;
  const parts = node.splitText(found.index, found.index + found.length);
  const target = found.index === 0 ? parts[0] : parts[1];
  const emoji = $createEmojiNode(found.className, found.emoji);
  target.replace(emoji);
  emoji.selectNext(0, 0);
}

export function EmoticonPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(() => editor.registerNodeTransform(TextNode, $emojify), [editor]);
  return null;
}

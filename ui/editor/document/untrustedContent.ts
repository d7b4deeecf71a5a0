// Documents come from paste, HTML import and storage, and any of them can be
// crafted. Two rules keep such content from acting on its own: link addresses
// pass the one link rule, and text styles keep only the declarations a
// document allows. Applied to the stored form on load and, through node
// transforms, to whatever paste or import put into the editor (the stored
// form's half is cleanStored.ts).
import { $isTextNode, TextNode, type Klass, type LexicalEditor, type LexicalNode } from 'lexical';
import { AutoLinkNode, LinkNode } from '@lexical/link';
import { mergeRegister } from '@lexical/utils';
import { sanitizeUrl } from '../links/safeUrl';
import { EDITOR_NODES } from '../nodes';
import { cleanTextStyle } from './textStyle';

function $cleanLink(node: LinkNode): void {
  const url = node.getURL();
  const safe = sanitizeUrl(url);
  if (safe !== url) node.setURL(safe);
}

function $cleanText(node: LexicalNode): void {
  if (!$isTextNode(node)) return;
  const style = node.getStyle();
  const clean = cleanTextStyle(style);
  if (clean !== style) node.setStyle(clean);
}

const TEXT_CLASSES = [TextNode, ...EDITOR_NODES.filter((k) => k.prototype instanceof TextNode)] as Klass<LexicalNode>[];

export function registerUntrustedContentRules(editor: LexicalEditor): () => void {
  return mergeRegister(
    editor.registerNodeTransform(LinkNode, $cleanLink),
    editor.registerNodeTransform(AutoLinkNode, $cleanLink),
    ...TEXT_CLASSES.filter((k) => editor.hasNode(k)).map((k) => editor.registerNodeTransform(k, $cleanText)),
  );
}

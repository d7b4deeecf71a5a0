// "Clear Formatting": the selected text loses its styles and formats, its
// blocks their alignment and indentation, headings and quotes become paragraphs.
import {
  $createParagraphNode,
  $getSelection,
  $isElementNode,
  $isRangeSelection,
  $isTextNode,
  type ElementNode,
  type LexicalEditor,
} from 'lexical';
import { $isHeadingNode, $isQuoteNode } from '@lexical/rich-text';
import { $isDecoratorBlockNode } from '@lexical/react/LexicalDecoratorBlockNode';
import { $findMatchingParent } from '@lexical/utils';

export function clearFormatting(editor: LexicalEditor): void {
  editor.update(() => {
    const selection = $getSelection();
    if (!$isRangeSelection(selection) || selection.isCollapsed()) return;
    // extract() splits the edge text nodes, so only the selected part changes.
    const blocks = new Set<ElementNode>();
    for (const node of selection.extract()) {
      if ($isTextNode(node)) {
        if (node.getStyle() !== '') node.setStyle('');
        if (node.getFormat() !== 0) node.setFormat(0);
        const block = $findMatchingParent(node, (n) => $isElementNode(n) && !n.isInline());
        if ($isElementNode(block)) blocks.add(block);
      } else if ($isDecoratorBlockNode(node)) {
        node.setFormat('');
      }
    }
    for (const block of blocks) {
      if (block.getIndent() !== 0) block.setIndent(0);
      if (block.getFormatType() !== '') block.setFormat('');
      if ($isHeadingNode(block) || $isQuoteNode(block)) {
        const paragraph = $createParagraphNode();
        paragraph.append(...block.getChildren());
        block.replace(paragraph);
      }
    }
  });
}

// "Convert From Markdown": a document that starts with a markdown code block
// is read back from that text; any other document is written out as markdown
// into one such block. Doing it twice gives back an equivalent document.
import { $getRoot, type LexicalEditor } from 'lexical';
import { $createCodeNode, $isCodeNode } from '@lexical/code';
import { $convertFromMarkdownString, $convertToMarkdownString } from '@lexical/markdown';
import { MARKDOWN_TRANSFORMERS } from './transformers';
import { $codeChildren } from '../commands/codeText';

export function $toggleMarkdown(): void {
  const root = $getRoot();
  const first = root.getFirstChild();
  if ($isCodeNode(first) && first.getLanguage() === 'markdown') {
    $convertFromMarkdownString(first.getTextContent(), MARKDOWN_TRANSFORMERS, undefined, true);
    return;
  }
  const markdown = $convertToMarkdownString(MARKDOWN_TRANSFORMERS, undefined, true);
  const code = $createCodeNode('markdown').append(...$codeChildren(markdown));
  root.clear().append(code);
  if (markdown.length === 0) code.select();
}

export function toggleMarkdown(editor: LexicalEditor): void {
  editor.update($toggleMarkdown);
}

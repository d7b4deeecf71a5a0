// Plain text as the children a code block keeps: runs, line breaks and tabs.
import { $createLineBreakNode, $createTabNode, type LexicalNode } from 'lexical';
import { $createCodeHighlightNode } from '@lexical/code';

export function $codeChildren(text: string): LexicalNode[] {
  const nodes: LexicalNode[] = [];
  text.split('\n').forEach((line, i) => {
    if (i > 0) nodes.push($createLineBreakNode());
    line.split('\t').forEach((run, j) => {
      if (j > 0) nodes.push($createTabNode());
      if (run) nodes.push($createCodeHighlightNode(run));
    });
  });
  return nodes;
}

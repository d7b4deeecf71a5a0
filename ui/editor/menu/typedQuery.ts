// The text node a typeahead command replaces. The menu keeps the match it
// saw last, which can be a keystroke behind on a busy machine: with "/tas"
// remembered and "/task" typed it would split off "task" and leave the "/".
// Here the query is measured again on the text as it is now.
import { $isTextNode, type TextNode } from 'lexical';

type Trigger = (textBeforeCaret: string) => { replaceableString: string } | null;

/** `queryNode` widened to the whole trigger and query that end at it. */
export function $wholeTypedQuery(queryNode: TextNode | null, trigger: Trigger): TextNode | null {
  if (!queryNode) return null;
  const before = queryNode.getPreviousSibling();
  if (!$isTextNode(before) || !before.isSimpleText() || before.getFormat() !== queryNode.getFormat()) return queryNode;
  const beforeText = before.getTextContent();
  const match = trigger(beforeText + queryNode.getTextContent());
  const missing = match ? match.replaceableString.length - queryNode.getTextContentSize() : 0;
  if (missing <= 0 || missing > beforeText.length) return queryNode;
  if (missing === beforeText.length) before.remove();
  else before.setTextContent(beforeText.slice(0, beforeText.length - missing));
  return queryNode.setTextContent(beforeText.slice(beforeText.length - missing) + queryNode.getTextContent());
}

// Pasting a web address over selected text links that text (see
// pastedLinkUrl for the address it gets); any other paste goes on as usual.
import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $getSelection, $isElementNode, $isRangeSelection, $isTextNode, COMMAND_PRIORITY_LOW, PASTE_COMMAND } from 'lexical';
import { TOGGLE_LINK_COMMAND } from '@lexical/link';
import { pastedLinkUrl } from '../commands/link';

export function PasteLinkPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(
    () =>
      editor.registerCommand(
        PASTE_COMMAND,
        (event) => {
          const data = 'clipboardData' in event ? event.clipboardData : null;
          const selection = $getSelection();
          if (!data || !$isRangeSelection(selection) || selection.isCollapsed()) return false;
          const url = pastedLinkUrl(data.getData('text/plain'));
          if (url === null) return false;
          // Only plain text is wrapped: not across blocks, not in code.
          if (selection.getNodes().some((node) => $isElementNode(node) || ($isTextNode(node) && !node.isSimpleText()))) return false;
          event.preventDefault();
          return editor.dispatchCommand(TOGGLE_LINK_COMMAND, { url, rel: 'noreferrer' });
        },
        COMMAND_PRIORITY_LOW,
      ),
    [editor],
  );
  return null;
}

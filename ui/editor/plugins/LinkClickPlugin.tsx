// Following links: Ctrl+click always, a plain click only while read-only
// (while editing, a click places the caret). Links open in a new window.
import { useEffect } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $getNearestNodeFromDOMNode } from 'lexical';
import { $isLinkNode } from '@lexical/link';
import { $findMatchingParent } from '@lexical/utils';
import { sanitizeUrl } from '../links/safeUrl';

export function LinkClickPlugin() {
  const [editor] = useLexicalComposerContext();
  useEffect(() => {
    const onClick = (event: MouseEvent) => {
      if (!(event.target instanceof Node)) return;
      if (editor.isEditable() && !(event.ctrlKey || event.metaKey)) return;
      const target = event.target;
      const url = editor.read(() => {
        const node = $getNearestNodeFromDOMNode(target);
        const link = node === null ? null : $findMatchingParent(node, $isLinkNode);
        return $isLinkNode(link) ? link.getURL() : null;
      });
      if (url === null || url === '') return;
      event.preventDefault();
      window.open(sanitizeUrl(url), '_blank', 'noopener,noreferrer');
    };
    return editor.registerRootListener((root, previous) => {
      previous?.removeEventListener('click', onClick);
      root?.addEventListener('click', onClick);
    });
  }, [editor]);
  return null;
}

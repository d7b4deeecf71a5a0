// The link editor shown under a link while the caret or selection is in it:
// view mode (open, edit, remove) and edit mode (address field). Confirmed
// addresses pass the one link-address rule; an automatic link becomes an
// ordinary one.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import {
  $getNodeByKey,
  $getSelection,
  $isRangeSelection,
  COMMAND_PRIORITY_LOW,
} from 'lexical';
import { $createLinkNode, $isAutoLinkNode, $isLinkNode, TOGGLE_LINK_COMMAND } from '@lexical/link';
import { $findMatchingParent, mergeRegister } from '@lexical/utils';
import { Check, Pencil, Trash2, X } from 'lucide-react';
import { sanitizeUrl } from '../links/safeUrl';
import { EDIT_LINK_COMMAND } from '../commands/link';
import { useMenuParent } from '../menu/useMenuParent';
import { useReportMenuOpen } from '../menu/useReportMenuOpen';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';
import { placeNear, type Placement } from './position';
import { useFollowViewport } from './useFollowViewport';
import './floating.css';

interface LinkAtCaret {
  key: string;
  url: string;
}

function $linkAtSelection(): LinkAtCaret | null {
  const selection = $getSelection();
  if (!$isRangeSelection(selection)) return null;
  const link =
    $findMatchingParent(selection.anchor.getNode(), $isLinkNode) ?? $findMatchingParent(selection.focus.getNode(), $isLinkNode);
  if (!$isLinkNode(link) || ($isAutoLinkNode(link) && link.getIsUnlinked())) return null;
  return { key: link.getKey(), url: link.getURL() };
}

export function FloatingLinkEditor() {
  const [editor] = useLexicalComposerContext();
  const frame = useMenuParent();
  const [link, setLink] = useState<LinkAtCaret | null>(null);
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState('');
  const [place, setPlace] = useState<Placement | null>(null);
  const box = useRef<HTMLDivElement>(null);
  const input = useRef<HTMLInputElement>(null);
  useReportMenuOpen('link', link !== null && editing);

  const reposition = useCallback(() => {
    if (!frame || !link || !box.current) return;
    const dom = editor.getElementByKey(link.key);
    if (!dom) return setPlace(null);
    const r = box.current.getBoundingClientRect();
    setPlace(placeNear(dom.getBoundingClientRect(), { width: r.width, height: r.height }, frame.getBoundingClientRect(), { below: true, gap: 6 }));
  }, [editor, frame, link]);

  useEffect(
    () =>
      mergeRegister(
        editor.registerUpdateListener(({ editorState }) => {
          const found = editorState.read($linkAtSelection);
          setLink((prev) => (prev?.key === found?.key && prev?.url === found?.url ? prev : found));
          if (found === null) setEditing(false);
        }),
        editor.registerCommand(
          EDIT_LINK_COMMAND,
          () => {
            setEditing(true);
            return true;
          },
          COMMAND_PRIORITY_LOW,
        ),
      ),
    [editor],
  );

  useLayoutEffect(() => {
    if (editing && link) {
      setDraft(link.url);
      requestAnimationFrame(() => input.current?.focus());
    }
  }, [editing, link?.key]); // eslint-disable-line react-hooks/exhaustive-deps

  useFollowViewport(reposition, editing);

  const confirm = () => {
    if (!link) return;
    const url = sanitizeUrl(draft.trim());
    editor.update(() => {
      const node = $getNodeByKey(link.key);
      if ($isAutoLinkNode(node)) {
        const replacement = $createLinkNode(url, { rel: 'noreferrer' });
        replacement.append(...node.getChildren());
        node.replace(replacement);
        replacement.selectEnd();
      } else if ($isLinkNode(node)) {
        node.setURL(url);
        // The caret goes after the link, as after the automatic one: handing
        // the focus back would otherwise restore the old selection a moment
        // later and a key typed meanwhile would replace the linked text.
        node.selectEnd();
      }
    });
    setEditing(false);
    editor.focus();
  };

  const leaveEditing = () => {
    setEditing(false);
    editor.focus();
  };

  if (!frame || !link) return null;
  const safe = sanitizeUrl(link.url);
  return createPortal(
    <div
      ref={box}
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      className="ve-floating ve-link-editor max-w-sm"
      style={place ? { top: place.top, left: place.left } : { visibility: 'hidden', top: 0, left: 0 }}
      onMouseDown={(e) => {
        if (!(e.target instanceof HTMLInputElement)) e.preventDefault();
      }}
    >
      {editing ? (
        <>
          <input
            ref={input}
            aria-label="Link address"
            className="h-7 w-60 rounded border border-gray-300 bg-transparent px-2 text-sm dark:border-gray-600"
            value={draft}
            onChange={(e) => setDraft(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') {
                e.preventDefault();
                confirm();
              } else if (e.key === 'Escape') {
                e.preventDefault();
                leaveEditing();
              }
            }}
          />
          <button type="button" aria-label="Cancel" title="Cancel" onClick={leaveEditing}>
            <X size={15} />
          </button>
          <button type="button" aria-label="Confirm" title="Confirm" onClick={confirm}>
            <Check size={15} />
          </button>
        </>
      ) : (
        <>
          <a
            href={safe}
            target="_blank"
            rel="noopener noreferrer"
            className="max-w-60 truncate px-2 text-sm text-blue-600 underline dark:text-blue-400"
          >
            {link.url}
          </a>
          <button type="button" aria-label="Edit link" title="Edit link" onClick={() => setEditing(true)}>
            <Pencil size={15} />
          </button>
          <button
            type="button"
            aria-label="Delete link"
            title="Delete link"
            onClick={() => {
              // An automatic link is only marked unlinked, or typing would link it again.
              const autolink = editor.read(() => $isAutoLinkNode($getNodeByKey(link.key)));
              if (autolink)
                editor.update(() => {
                  const node = $getNodeByKey(link.key);
                  if ($isAutoLinkNode(node)) node.setIsUnlinked(true);
                });
              else editor.dispatchCommand(TOGGLE_LINK_COMMAND, null);
            }}
          >
            <Trash2 size={15} />
          </button>
        </>
      )}
    </div>,
    frame,
  );
}

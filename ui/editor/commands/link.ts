// The link toggle shared by the toolbar, Ctrl+K and the floating bar, and the
// rule for what counts as a link address when typed or pasted.
import { $getSelection, $isRangeSelection, createCommand, type LexicalCommand, type LexicalEditor } from 'lexical';
import { $isLinkNode, TOGGLE_LINK_COMMAND } from '@lexical/link';
import { $findMatchingParent } from '@lexical/utils';
import { sanitizeUrl } from '../links/safeUrl';

/** Asks the floating link editor to open in edit mode on the link at the caret. */
export const EDIT_LINK_COMMAND: LexicalCommand<void> = createCommand('EDIT_LINK_COMMAND');

const WEB_ADDRESS =
  /^((https?:\/\/)?(www\.)?[-a-zA-Z0-9@:%._+~#=]{1,256}\.[a-zA-Z0-9()]{1,6}\b([-a-zA-Z0-9()@:%_+.~#?&//=]*))$/;
const EMAIL = /^(mailto:)?[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** "https://" itself (a link being written) or text that looks like a web or e-mail address. */
export function isLinkAddress(text: string): boolean {
  const t = text.trim();
  return t === 'https://' || WEB_ADDRESS.test(t) || EMAIL.test(t);
}

/**
 * The address that text pasted over a selection links it to, or null: only
 * web addresses link. One written without "http://" or "https://" gets
 * "https://" in front, as an automatic link does; kept as it was, a web view
 * would read it as a page of the app itself.
 */
export function pastedLinkUrl(text: string): string | null {
  const t = text.trim();
  if (t === 'https://') return t;
  if (!WEB_ADDRESS.test(t) || EMAIL.test(t)) return null;
  const scheme = /^([a-z][a-z0-9+.-]*):(?!\d)/i.exec(t)?.[1].toLowerCase();
  if (scheme !== undefined && scheme !== 'http' && scheme !== 'https') return null;
  const url = scheme === undefined ? `https://${t}` : t;
  return sanitizeUrl(url) === url ? url : null;
}

export function $selectionInLink(): boolean {
  const selection = $getSelection();
  if (!$isRangeSelection(selection)) return false;
  return (
    $findMatchingParent(selection.anchor.getNode(), $isLinkNode) !== null ||
    $findMatchingParent(selection.focus.getNode(), $isLinkNode) !== null
  );
}

export function toggleLink(editor: LexicalEditor): void {
  const inLink = editor.read($selectionInLink);
  if (inLink) {
    editor.dispatchCommand(TOGGLE_LINK_COMMAND, null);
    return;
  }
  editor.dispatchCommand(TOGGLE_LINK_COMMAND, { url: 'https://', rel: 'noreferrer' });
  editor.dispatchCommand(EDIT_LINK_COMMAND, undefined);
}

/** Issued by Ctrl+Alt+M and the floating bar; nothing answers it (no inline comments). */
export const INSERT_COMMENT_COMMAND: LexicalCommand<void> = createCommand('INSERT_COMMENT_COMMAND');

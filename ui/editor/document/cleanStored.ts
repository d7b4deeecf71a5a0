// The load path's half of the untrusted-content rules (untrustedContent.ts
// holds the editor's half): a stored node is made safe in place before the
// editor sees it. Free of the editor framework, so reading a stored document
// does not need the editor's code.
import { sanitizeUrl } from '../links/safeUrl';
import { cleanTextStyle } from './textStyle';

type Json = Record<string, unknown>;

const LINK_TYPES = new Set(['link', 'autolink']);

/** One stored node, made safe in place. */
export function cleanStoredNode(node: Json): void {
  if (LINK_TYPES.has(node.type as string) && typeof node.url === 'string') node.url = sanitizeUrl(node.url);
  if (typeof node.style === 'string') node.style = cleanTextStyle(node.style);
  if (typeof node.textStyle === 'string') node.textStyle = cleanTextStyle(node.textStyle);
}

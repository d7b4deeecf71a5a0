import type { NodeKey } from 'lexical';

// What each reference on screen currently shows, by node. The reference view
// records its text here while it is mounted; plain-text copy and markdown
// read it, and fall back to the field key for references not on screen.
const shown = new Map<NodeKey, string>();

export function recordShownReferenceText(key: NodeKey, text: string): void {
  shown.set(key, text);
}

export function forgetShownReferenceText(key: NodeKey): void {
  shown.delete(key);
}

export function shownReferenceText(key: NodeKey): string | undefined {
  return shown.get(key);
}

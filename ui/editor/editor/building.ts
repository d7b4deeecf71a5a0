// Whether an editor is still building a large document in parts. While it
// is, the editor shows only the start of the document: nothing may read it
// as the whole note (no change report, no hashtag sync) and nobody may edit
// it (the editor is read-only and the read-only switch is locked).
import { useSyncExternalStore } from 'react';
import type { LexicalEditor } from 'lexical';

const building = new WeakSet<LexicalEditor>();
const listeners = new Set<() => void>();

export function isBuilding(editor: LexicalEditor): boolean {
  return building.has(editor);
}

export function setBuilding(editor: LexicalEditor, on: boolean): void {
  if (on === building.has(editor)) return;
  if (on) building.add(editor);
  else building.delete(editor);
  // Screen readers and tests see it too.
  const root = editor.getRootElement();
  if (on) root?.setAttribute('aria-busy', 'true');
  else root?.removeAttribute('aria-busy');
  listeners.forEach((l) => l());
}

export function useBuilding(editor: LexicalEditor): boolean {
  return useSyncExternalStore(
    (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    () => building.has(editor),
  );
}

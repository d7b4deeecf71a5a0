// The element the editor's pop-ups are placed in: the note editor's own frame,
// so they stay inside a surrounding modal dialog (its pointer and focus rules
// only admit what is inside it) and scroll with the editor.
import { useEffect, useState } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';

export const EDITOR_FRAME_CLASS = 've-note-editor';

export function useMenuParent(): HTMLElement | undefined {
  const [editor] = useLexicalComposerContext();
  const [parent, setParent] = useState<HTMLElement | undefined>(undefined);
  useEffect(
    () =>
      editor.registerRootListener((root) => {
        setParent((root?.closest(`.${EDITOR_FRAME_CLASS}`) as HTMLElement | null) ?? undefined);
      }),
    [editor],
  );
  return parent;
}

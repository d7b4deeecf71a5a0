// Pop-up menus of the editor (hashtag suggestions, the command menu) say
// here whether they are open, so that a surrounding dialog can leave Escape
// to them.
import { createContext, useContext, useMemo, useRef } from 'react';

export type EditorMenuKind = 'hashtag' | 'command' | 'object' | 'emoji' | 'link' | 'whiteboard' | 'field' | 'reference' | 'mention';

export interface EditorMenus {
  setMenuOpen: (kind: EditorMenuKind, open: boolean) => void;
}

const MenuContext = createContext<EditorMenus>({ setMenuOpen: () => {} });

export function EditorMenusProvider({
  onMenuOpenChange,
  children,
}: {
  onMenuOpenChange?: (open: boolean) => void;
  children: React.ReactNode;
}) {
  const open = useRef(new Set<EditorMenuKind>());
  const report = useRef(onMenuOpenChange);
  report.current = onMenuOpenChange;
  const value = useMemo<EditorMenus>(
    () => ({
      setMenuOpen(kind, isOpen) {
        const before = open.current.size > 0;
        if (isOpen) open.current.add(kind);
        else open.current.delete(kind);
        const after = open.current.size > 0;
        if (before !== after) report.current?.(after);
      },
    }),
    [],
  );
  return <MenuContext.Provider value={value}>{children}</MenuContext.Provider>;
}

export function useEditorMenus(): EditorMenus {
  return useContext(MenuContext);
}

/** Marks an element placed outside a surrounding dialog as one of the editor's own pop-ups. */
export const EDITOR_POPUP_ATTRIBUTE = 'data-editor-popup';

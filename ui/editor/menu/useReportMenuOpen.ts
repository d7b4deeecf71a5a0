// Tells the surrounding dialog while a menu is on screen, so that Escape
// closes the menu rather than the dialog. A menu with no rows is not on screen.
import { useEffect } from 'react';
import { useEditorMenus, type EditorMenuKind } from '../editor/menuContext';

export function useReportMenuOpen(kind: EditorMenuKind, shown: boolean): void {
  const menus = useEditorMenus();
  useEffect(() => {
    menus.setMenuOpen(kind, shown);
  }, [menus, kind, shown]);
  useEffect(() => () => menus.setMenuOpen(kind, false), [menus, kind]);
}

import { useEffect } from 'react';
import { handleAddItemWithType } from '../leafs/leafActions';
import { getWorkspace, setWorkspace } from '../state/workspace';
import { focusKind, shortcutFor } from './shortcutRules';

/** Ctrl+S, Ctrl+Space and Ctrl+1..9 anywhere in the main window, once start-up has ended. */
export function useGlobalShortcuts(): void {
  useEffect(() => {
    const onKeyDown = (e: KeyboardEvent) => {
      const s = getWorkspace();
      if (!s.loaded) return;
      const action = shortcutFor(e, focusKind(e.target), {
        hasSelectedBranch: s.selectedBranch !== null,
        leafTypes: s.leafTypes,
      });
      if (!action) return;
      e.preventDefault();
      if (action.kind === 'focus-search') setWorkspace((w) => ({ searchFocusTrigger: w.searchFocusTrigger + 1 }));
      else if (action.kind === 'quick-create') setWorkspace({ quickCreateOpen: true });
      else void handleAddItemWithType(action.typeId);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
}

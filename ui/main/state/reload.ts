// Catching up with writes of other windows (editor windows) and of Settings.
import { getAllClients, getAllTags } from '@store/repository';
import { mergeKeepingOrder } from './branchOrder';
import { refreshSelections } from './selection';
import { getWorkspace, setWorkspace } from './workspace';

/** On window focus: branches and leafs only, sidebar order kept. */
export async function reloadOnFocus(): Promise<void> {
  try {
    const fresh = await getAllClients();
    setWorkspace((s) => {
      const branches = mergeKeepingOrder(s.branches, fresh);
      return { branches, ...refreshSelections(s, branches, true) };
    });
    console.log('✅ Data reloaded on window focus (order preserved)');
  } catch (error) {
    console.error('❌ Error reloading data on focus:', error);
  }
}

/** After Settings moved the database or deleted a leaf type: branches, leafs and tags. */
export async function handleReloadData(): Promise<void> {
  try {
    const fresh = await getAllClients();
    const allTags = await getAllTags();
    setWorkspace((s) => {
      const branches = mergeKeepingOrder(s.branches, fresh);
      return { branches, allTags, ...refreshSelections(s, branches, false) };
    });
    console.log('✅ Data reloaded from database');
  } catch (error) {
    console.error('❌ Error reloading data:', error);
  }
}

/** Reloads whenever the window regains the focus, once start-up has ended. */
export function installFocusReload(): () => void {
  const onFocus = () => {
    if (getWorkspace().loaded) void reloadOnFocus();
  };
  window.addEventListener('focus', onFocus);
  return () => window.removeEventListener('focus', onFocus);
}

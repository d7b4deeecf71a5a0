// Keeps a branch selected whenever one can be: watches the workspace for the
// changes that trigger the automatic selection rule.
import { automaticSelection } from './selection';
import { getWorkspace, setWorkspace, subscribeWorkspace } from './workspace';

export function installAutomaticSelection(): () => void {
  let prev = getWorkspace();
  return subscribeWorkspace(() => {
    const next = getWorkspace();
    const before = prev;
    prev = next;
    if (!next.loaded) return;
    const patch = automaticSelection(before, next);
    if (patch) setWorkspace(patch);
  });
}

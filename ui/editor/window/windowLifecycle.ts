// The page events an editor window acts on. Focus catches up with other
// windows; losing the focus, being hidden and being closed write what is
// unsaved, so that closing the window never loses an edit. A native window
// waits for that write before it closes; in a browser the page events are
// the only chance.
import { registerBeforeClose } from '@common/beforeClose';
import type { EditorWindowModel } from './editorWindowModel';

export function installWindowLifecycle(model: EditorWindowModel): () => void {
  const flush = () => {
    void model.session.flush();
  };
  const onFocus = () => {
    void model.reloadOnFocus();
  };
  const onVisibility = () => {
    if (document.visibilityState === 'hidden') flush();
  };
  // A browser tab can still be kept: after a failed save, ask before leaving.
  const onBeforeUnload = (event: BeforeUnloadEvent) => {
    flush();
    if (model.session.getState().saveError) event.preventDefault();
  };
  window.addEventListener('focus', onFocus);
  window.addEventListener('blur', flush);
  window.addEventListener('pagehide', flush);
  window.addEventListener('beforeunload', onBeforeUnload);
  document.addEventListener('visibilitychange', onVisibility);
  const unregisterBeforeClose = registerBeforeClose(() => model.session.flush());
  return () => {
    unregisterBeforeClose();
    window.removeEventListener('focus', onFocus);
    window.removeEventListener('blur', flush);
    window.removeEventListener('pagehide', flush);
    window.removeEventListener('beforeunload', onBeforeUnload);
    document.removeEventListener('visibilitychange', onVisibility);
  };
}

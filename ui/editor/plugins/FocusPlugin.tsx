// Puts the caret into the editor once its first document is shown, without
// scrolling anything (the dialog opens over a scrolled table).
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { $getRoot, SKIP_SCROLL_INTO_VIEW_TAG } from 'lexical';

export function useFocusWithoutScroll() {
  const [editor] = useLexicalComposerContext();
  return () => {
    editor.update(
      () => {
        $getRoot().selectStart();
      },
      { tag: SKIP_SCROLL_INTO_VIEW_TAG },
    );
    editor.getRootElement()?.focus({ preventScroll: true });
  };
}

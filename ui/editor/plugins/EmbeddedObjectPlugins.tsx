// The embedded objects: their insert dialogs and in-place editing.
import { CodeHighlightPlugin } from '../objects/CodeHighlightPlugin';
import { InsertObjectPlugin } from '../objects/InsertObjectPlugin';

export function EmbeddedObjectPlugins() {
  return (
    <>
      <CodeHighlightPlugin />
      <InsertObjectPlugin />
    </>
  );
}

// The editor window's view with its editor: the page's larger part, loaded
// after the note's preview is drawn.
import { createRoot } from 'react-dom/client';
import { EditorWindow } from './EditorWindow';
import type { EditorWindowModel } from './editorWindowModel';

export function mountWindow(container: HTMLElement, model: EditorWindowModel): void {
  createRoot(container).render(<EditorWindow model={model} />);
}

// The editor window page (/editor?id=). The note is read from the start; its
// first screen is drawn as a read-only preview as soon as it is read, and the
// editor's own code (the larger part of the page) is loaded after that and
// takes the preview's place once it has drawn the same blocks. The entry
// itself holds no view framework, so the reads start early.
import '@common/styles.css';
import './editor/editor.css';
import './nodes/nodes.css';
import { EditorWindowModel } from './window/editorWindowModel';
import { showNotePreview } from './window/notePreview';
import { afterNextPaint } from './editor/frames';

const id = new URL(window.location.href).searchParams.get('id');
const model = new EditorWindowModel(id && id.trim() ? id : null, { listsAfterNoteDrawn: true });
void model.open();
const root = document.getElementById('root')!;
const waiting = root.querySelector('p');
if (waiting) waiting.textContent = 'Loading note...';

let loading = false;
const loadEditor = () => {
  if (loading) return;
  loading = true;
  import('./window/mountWindow')
    .then(({ mountWindow }) => mountWindow(root, model))
    .catch((error) => console.error('Failed to load the editor:', error));
};

// Once the note is read (or known to be missing), its preview is drawn and
// the editor's code is loaded.
function noteRead(): void {
  if (model.getData().loading) return;
  stopWaiting();
  const { leaf, title, typeId, document: body } = model.session.getState();
  const preview = leaf ? showNotePreview({ title, typeId, leafTypes: model.getData().leafTypes, document: body }) : null;
  if (!preview) {
    loadEditor();
    return;
  }
  void model.whenNoteShown().then(() => {
    const editor = document.querySelector('[data-testid="note-editor"]');
    preview.remove(editor?.parentElement);
  });
  // The editor's code is evaluated after the preview's frame, not before it.
  afterNextPaint(loadEditor);
}
const stopWaiting = model.subscribe(noteRead);
// Without an id the model has finished already.
noteRead();

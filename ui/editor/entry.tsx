// The editor window page (/editor?id=). The note is read from the start,
// while the editor's own code (the larger part of the page) is still being
// fetched and evaluated: the two overlap instead of following each other.
import { createRoot } from 'react-dom/client';
import '@common/styles.css';
import { EditorWindowModel } from './window/editorWindowModel';
import { Spinner } from './window/Spinner';

const id = new URL(window.location.href).searchParams.get('id');
const model = new EditorWindowModel(id && id.trim() ? id : null, { listsAfterNoteDrawn: true });
void model.open();
const root = createRoot(document.getElementById('root')!);
root.render(<Spinner text="Loading note..." />);
void import('./window/EditorWindow').then(({ EditorWindow }) => root.render(<EditorWindow model={model} />));

import { createRoot } from 'react-dom/client';
import '@common/styles.css';
import { EditorWindow } from './window/EditorWindow';
import { EditorWindowModel } from './window/editorWindowModel';

const root = createRoot(document.getElementById('root')!);
const id = new URL(window.location.href).searchParams.get('id');
root.render(<EditorWindow model={new EditorWindowModel(id && id.trim() ? id : null)} />);

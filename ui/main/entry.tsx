import { createRoot } from 'react-dom/client';
import '@common/styles.css';
import { App } from './App';
import { startMainWindow } from './state/mainWindow';

createRoot(document.getElementById('root')!).render(<App />);
void startMainWindow();

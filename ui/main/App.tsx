// The main window: title bar over sidebar and content, with the overlays.
import { isNativeWindow } from '@bridge/host';
import { lazy, Suspense, useEffect, useState } from 'react';
import { ConfigResetBanner } from './frame/ConfigResetBanner';
import { LoadingScreen } from './frame/LoadingScreen';
import { QuickCreateDialog } from './frame/quick-create/QuickCreateDialog';
import { StartupProblemBanner } from './frame/StartupProblemBanner';
import { TitleBar } from './frame/TitleBar';
import { useGlobalShortcuts } from './frame/useGlobalShortcuts';
import { SearchResultsPanel } from './search/SearchResultsPanel';
import { Sidebar } from './sidebar/Sidebar';
import { firstViewInDocument } from './state/reload';
import { useWorkspace } from './state/workspace';
import { ContentArea } from './views/ContentArea';

// The rich-text editor is most of the code; the first view does not wait for
// it. It is fetched once the window has nothing else to do, so the first
// opening of a note does not wait for it either.
const loadDialog = () => import('./editor-dialog/NoteEditorDialog');
const NoteEditorDialog = lazy(() => loadDialog().then((m) => ({ default: m.NoteEditorDialog })));

function whenIdle(run: () => void): () => void {
  if (typeof window.requestIdleCallback === 'function') {
    const id = window.requestIdleCallback(run, { timeout: 3000 });
    return () => window.cancelIdleCallback(id);
  }
  const id = window.setTimeout(run, 1500);
  return () => window.clearTimeout(id);
}

export function App() {
  const loaded = useWorkspace((s) => s.loaded);
  if (!loaded) return <LoadingScreen />;
  return <MainWindow />;
}

function MainWindow() {
  useGlobalShortcuts();
  useEffect(() => {
    // Smoke tests and benchmarks wait for this mark: the window is drawn.
    document.documentElement.dataset.vantrelReady = 'true';
    firstViewInDocument();
    return whenIdle(() => void loadDialog());
  }, []);
  // Drawn once start-up has read every leaf, and kept: it holds the session across openings.
  const allRead = useWorkspace((s) => s.allRead);
  const [dialogUsed, setDialogUsed] = useState(false);
  if (allRead && !dialogUsed) setDialogUsed(true);
  return (
    <div className="flex h-full flex-col bg-white text-gray-900 dark:bg-gray-900 dark:text-gray-100">
      {isNativeWindow() && <TitleBar />}
      <StartupProblemBanner />
      <ConfigResetBanner />
      <div className="flex min-h-0 flex-1">
        <Sidebar />
        <ContentArea />
      </div>
      <SearchResultsPanel />
      <QuickCreateDialog />
      {dialogUsed && (
        <Suspense fallback={null}>
          <NoteEditorDialog />
        </Suspense>
      )}
    </div>
  );
}

// The main window: title bar over sidebar and content, with the overlays.
import { isNativeWindow } from '@bridge/host';
import { lazy, Suspense, useEffect } from 'react';
import { ConfigResetBanner } from './frame/ConfigResetBanner';
import { LoadingScreen } from './frame/LoadingScreen';
import { QuickCreateDialog } from './frame/quick-create/QuickCreateDialog';
import { StartupProblemBanner } from './frame/StartupProblemBanner';
import { TitleBar } from './frame/TitleBar';
import { useGlobalShortcuts } from './frame/useGlobalShortcuts';
import { SearchResultsPanel } from './search/SearchResultsPanel';
import { Sidebar } from './sidebar/Sidebar';
import { useWorkspace } from './state/workspace';
import { ContentArea } from './views/ContentArea';

// The rich-text editor is most of the code; the first view does not wait for it.
const NoteEditorDialog = lazy(() =>
  import('./editor-dialog/NoteEditorDialog').then((m) => ({ default: m.NoteEditorDialog })),
);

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
  }, []);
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
      <Suspense fallback={null}>
        <NoteEditorDialog />
      </Suspense>
    </div>
  );
}

// The Software Updates box of Settings → About: check for a newer release,
// download and install it with a progress bar, restart into it. Its status
// starts at "idle" each time it is shown; the pending update lives in the
// store. Shown only inside the desktop app.
import { useState } from 'react';
import { CircleCheck, CircleX, Download, LoaderCircle, RefreshCw, RotateCw } from 'lucide-react';
import { isNativeWindow } from '@bridge/host';
import { Button } from '@common/ui/Button';
import {
  checkForUpdates,
  clearPendingUpdate,
  downloadAndInstallUpdate,
  relaunchApplication,
  type UpdateStatus,
} from '@store/updates';
import { alertBox } from '../alertBox';
import { DownloadProgressBar } from './DownloadProgressBar';

function Heading({ icon, children }: { icon: React.ReactNode; children: React.ReactNode }) {
  return (
    <div className="flex items-center gap-2 font-medium text-gray-900 dark:text-gray-100">
      {icon}
      <span>{children}</span>
    </div>
  );
}

const spinner = <LoaderCircle className="h-5 w-5 animate-spin text-blue-600 dark:text-blue-400" aria-hidden />;

export function SoftwareUpdatesBox() {
  const [state, setState] = useState<UpdateStatus>({ status: 'idle' });

  const check = async () => {
    setState({ status: 'checking' });
    setState(await checkForUpdates());
  };

  const install = async () => {
    if (state.status !== 'available') return;
    setState({ status: 'downloading', progress: { downloaded: 0, total: null, percent: 0 } });
    const result = await downloadAndInstallUpdate((progress) => setState({ status: 'downloading', progress }));
    setState(result);
  };

  const restart = async () => {
    try {
      await relaunchApplication();
    } catch (error) {
      console.error('Relaunch failed:', error);
      await alertBox('Failed to restart. Please restart the application manually.');
    }
  };

  const later = () => {
    clearPendingUpdate();
    setState({ status: 'idle' });
  };

  // Updates come through the desktop app only; a browser page shows no box.
  if (!isNativeWindow()) return null;

  return (
    <section
      aria-label="Software Updates"
      className="rounded-lg border border-gray-200 p-4 dark:border-gray-700"
      data-status={state.status}
    >
      <div className="mb-3 flex items-center gap-2">
        <RefreshCw className="h-4 w-4 text-gray-500 dark:text-gray-400" aria-hidden />
        <h3 className="text-sm font-semibold text-gray-900 dark:text-gray-100">Software Updates</h3>
      </div>
      <div className="space-y-2 text-sm text-gray-700 dark:text-gray-300">{content()}</div>
    </section>
  );

  function content() {
    switch (state.status) {
      case 'idle':
        return (
          <Button variant="primary" className="w-full" onClick={check}>
            <RefreshCw className="h-4 w-4" aria-hidden />
            Check for Updates
          </Button>
        );
      case 'checking':
        return <Heading icon={spinner}>Checking for updates...</Heading>;
      case 'no-update':
        return (
          <>
            <Heading icon={<CircleCheck className="h-5 w-5 text-green-600 dark:text-green-400" aria-hidden />}>
              You're up to date!
            </Heading>
            <p>Version {state.currentVersion} is the latest version.</p>
            <Button className="px-2 py-1 text-xs" onClick={check}>
              Check Again
            </Button>
          </>
        );
      case 'available':
        return (
          <>
            <Heading icon={<Download className="h-5 w-5 text-blue-600 dark:text-blue-400" aria-hidden />}>
              Update Available!
            </Heading>
            <p>
              Version <strong>{state.update.version}</strong> is available
            </p>
            <p className="text-xs text-gray-500 dark:text-gray-400">Current: {state.update.currentVersion}</p>
            {state.update.releaseNotes && (
              <div
                className="max-h-36 overflow-y-auto whitespace-pre-wrap rounded border border-gray-200 bg-gray-50 p-2 text-xs dark:border-gray-700 dark:bg-gray-800"
                data-testid="release-notes"
              >
                {state.update.releaseNotes}
              </div>
            )}
            <Button variant="primary" className="w-full" onClick={install}>
              <Download className="h-4 w-4" aria-hidden />
              Download &amp; Install
            </Button>
          </>
        );
      case 'downloading':
        return (
          <>
            <Heading icon={spinner}>Downloading update...</Heading>
            <DownloadProgressBar progress={state.progress} />
          </>
        );
      case 'ready':
        return (
          <>
            <Heading icon={<CircleCheck className="h-5 w-5 text-green-600 dark:text-green-400" aria-hidden />}>
              Update Ready!
            </Heading>
            <p>Version {state.update.version} has been downloaded. Restart to apply the update.</p>
            <div className="flex gap-2">
              <Button variant="primary" onClick={restart}>
                <RotateCw className="h-4 w-4" aria-hidden />
                Restart Now
              </Button>
              <Button onClick={later}>Later</Button>
            </div>
          </>
        );
      case 'error':
        return (
          <>
            <Heading icon={<CircleX className="h-5 w-5 text-red-600 dark:text-red-400" aria-hidden />}>
              Update Check Failed
            </Heading>
            <p className="text-xs text-gray-500 dark:text-gray-400">{state.message}</p>
            <Button variant="primary" className="w-full" onClick={check}>
              Try Again
            </Button>
          </>
        );
    }
  }
}

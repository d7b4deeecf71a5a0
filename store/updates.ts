// Software updates as the page sees them: checking, downloading with
// progress, restarting. The pending update lives here, in the page, so it
// outlives the Settings view that shows it; the status belongs to the view.
import { invoke, isNativeWindow, onHostEvent } from '@bridge/host';

export interface DownloadProgress {
  downloaded: number;
  total: number | null;
  percent: number;
}

export type UpdateStatus =
  | { status: 'idle' }
  | { status: 'checking' }
  | { status: 'no-update'; currentVersion: string }
  | { status: 'available'; update: { version: string; currentVersion: string; releaseNotes: string | null } }
  | { status: 'downloading'; progress: DownloadProgress }
  | { status: 'ready'; update: { version: string; releaseNotes: string | null } }
  | { status: 'error'; message: string };

/** What the host's updater.check answers when it offers an update. */
interface HostUpdate {
  rid: number;
  version: string;
  currentVersion: string;
  notes: string | null;
  date: string | null;
}

/** One download event as the host sends it (name "updater.download"). */
type DownloadEvent =
  | { event: 'Started'; data: { contentLength?: number } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

const DOWNLOAD_EVENT = 'updater.download';

interface PendingUpdate {
  rid: number;
  version: string;
  releaseNotes: string | null;
}

let pending: PendingUpdate | null = null;

/** A failure raised here in the page keeps its message; the host's plain texts do not. */
function failureMessage(error: unknown, otherwise: string): string {
  return error instanceof Error ? error.message : otherwise;
}

export function hasPendingUpdate(): boolean {
  return pending !== null;
}

/** "Later": forget the offered update. */
export function clearPendingUpdate(): void {
  pending = null;
}

export async function checkForUpdates(): Promise<UpdateStatus> {
  if (!isNativeWindow()) return { status: 'error', message: 'Updates only available in desktop app' };
  try {
    const currentVersion = await invoke<string>('get_app_version');
    const update = await invoke<HostUpdate | null>('updater.check');
    if (update) {
      const releaseNotes = update.notes ? update.notes : null;
      pending = { rid: update.rid, version: update.version, releaseNotes };
      return { status: 'available', update: { version: update.version, currentVersion, releaseNotes } };
    }
    return { status: 'no-update', currentVersion };
  } catch (error) {
    console.error('Update check failed:', error);
    return { status: 'error', message: failureMessage(error, 'Unknown error') };
  }
}

export async function downloadAndInstallUpdate(
  onProgress: (progress: DownloadProgress) => void,
): Promise<UpdateStatus> {
  const update = pending;
  if (!update) return { status: 'error', message: 'No update available to install' };
  let downloaded = 0;
  let total: number | null = null;
  const stop = onHostEvent(DOWNLOAD_EVENT, (payload) => {
    const message = payload as DownloadEvent;
    if (message.event === 'Started') {
      const length = message.data?.contentLength;
      total = length ? length : null;
      console.log(total !== null ? `Download started: ${total} bytes` : 'Download started: unknown size');
    } else if (message.event === 'Progress') {
      downloaded += message.data.chunkLength;
      const percent = total ? Math.round((downloaded / total) * 100) : 0;
      onProgress({ downloaded, total, percent });
    } else if (message.event === 'Finished') {
      console.log('Download finished');
    }
  });
  try {
    await invoke('updater.downloadAndInstall', { rid: update.rid });
    return { status: 'ready', update: { version: update.version, releaseNotes: update.releaseNotes } };
  } catch (error) {
    console.error('Download failed:', error);
    return { status: 'error', message: failureMessage(error, 'Download failed') };
  } finally {
    stop();
  }
}

export async function relaunchApplication(): Promise<void> {
  if (!isNativeWindow()) throw new Error('Relaunch only available in desktop app');
  await invoke('process.restart');
}

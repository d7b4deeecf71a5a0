// Moving the database to a folder the user picks. The file is only ever in
// one of two places, and the configuration names the folder it is in: a move
// that cannot be finished (the new file will not open, the configuration
// cannot be written) is undone, so the next start finds the data again.
import { closeDatabase, initDatabase, whileDatabaseClosed } from '@store/connection';
import { getStoragePath, moveDatabase, pickFolder } from '../hostCommands';
import { reasonText } from '../reasonText';
import type { Status } from '../StatusLine';

export type StorageStatus = Status;

export interface FolderChangeCalls {
  onStorageLocationChange: (folder: string | null) => Promise<void>;
  onDataReload: () => Promise<void>;
  /** The chosen folder is now the configured one (shown before the host confirms it). */
  onConfigured: (folder: string) => void;
  /** The host's effective folder after the change. */
  onEffective: (folder: string) => void;
}

export const MOVE_FAILED = 'Database move failed. The app continues using the original location.';

class MoveFailed extends Error {}

/** Puts the file back where it came from and opens it there; true when that worked. */
async function undoMove(from: string, back: string | null): Promise<boolean> {
  try {
    await closeDatabase();
    await moveDatabase(from, back);
    await initDatabase(back);
    return true;
  } catch (error) {
    console.error('❌ Could not move the database back to its original folder:', error);
    return false;
  }
}

/**
 * Runs the whole change. Resolves with the status to show, or null when the
 * user cancelled the folder dialog.
 */
export async function changeStorageFolder(configured: string | null, calls: FolderChangeCalls): Promise<StorageStatus | null> {
  let picked: string | null;
  try {
    picked = await pickFolder();
  } catch (error) {
    return { ok: false, message: 'Failed to change folder: ' + reasonText(error) };
  }
  if (!picked) return null;
  const folder = picked;
  const old = configured;

  try {
    await whileDatabaseClosed(async () => {
      try {
        await moveDatabase(old, folder);
      } catch (error) {
        console.error('Error moving database:', error);
        await initDatabase(old);
        throw new MoveFailed();
      }
      try {
        await initDatabase(folder);
        // The host reads the folder from the saved configuration: it must be
        // written before anything asks for the storage path again.
        await calls.onStorageLocationChange(folder);
      } catch (error) {
        if (await undoMove(folder, old)) {
          await calls.onStorageLocationChange(old).catch((e) => console.error('Could not restore the storage folder setting:', e));
        }
        throw error;
      }
    });
  } catch (error) {
    if (error instanceof MoveFailed) return { ok: false, message: MOVE_FAILED };
    return { ok: false, message: 'Failed to change folder: ' + reasonText(error) };
  }

  calls.onConfigured(folder);
  try {
    calls.onEffective(await getStoragePath());
  } catch (error) {
    return { ok: false, message: 'Failed to change folder: ' + reasonText(error) };
  }
  await calls.onDataReload();
  return { ok: true, message: 'Storage location updated to: ' + folder };
}

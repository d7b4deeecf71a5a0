// After the configuration file was reset: the user points the window at the
// folder that holds the notes (opened where it is, never moved: a move would
// replace the database found there), or starts in the default folder.
import { closeDatabase } from '@store/connection';
import { pickFolder } from '@settings/hostCommands';
import { writeWorkspaceConfigNow } from './configSaver';
import { loadRecords } from './startup';
import { getWorkspace, setWorkspace } from './workspace';

async function openFolder(folder: string | null, samples: boolean): Promise<void> {
  await closeDatabase().catch(() => undefined);
  const records = await loadRecords(folder, { branch_order: [], last_branch_id: null }, new Date(), samples);
  setWorkspace({
    selectedBranch: null,
    activeNavItem: 'dashboard',
    ...records,
    storageLocation: folder,
    selectedItem: null,
    showDetails: false,
    editingItem: null,
    editorOpen: false,
  });
  // Every window and the next start read the folder from the saved record.
  await writeWorkspaceConfigNow();
  const notice = getWorkspace().configNotice;
  const storageFolder = folder ?? notice?.storageFolder ?? null;
  if (notice) setWorkspace({ configNotice: { ...notice, storage: 'kept', storageFolder, chosen: true } });
}

/** Asks for the folder; false when the dialog was cancelled. Failures reach the caller. */
export async function openChosenFolder(): Promise<boolean> {
  const folder = await pickFolder();
  if (!folder) return false;
  await openFolder(folder, false);
  return true;
}

/** The user has no other notes: the default folder, with the sample notes when it is empty. */
export async function openDefaultFolder(): Promise<void> {
  await openFolder(null, true);
}

export function dismissConfigNotice(): void {
  setWorkspace({ configNotice: null });
}

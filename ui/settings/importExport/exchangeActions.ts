// The three operations of the Import / Export tab, each ending in the status
// line to show. The tab only holds the busy flag and shows the results.
import {
  beforeRestoreFileName,
  branchLeafCount,
  branchName,
  checkBranchExport,
  checkFullBackup,
  folderOf,
  importBranchFile,
  parseExchangeText,
  type CheckedFullBackup,
  type ExchangeHeader,
} from '@store/exchange';
import type { Branch, LeafType } from '@store/records';
import { openInExplorer } from '../hostCommands';
import { reasonText } from '../reasonText';
import type { Status } from '../StatusLine';
import { chooseFileText } from './chooseFileText';
import { writeBranchExport, writeDatabaseBackup, writeFullBackup, type FullBackupInput } from './writeExchange';

export const RESTORED = 'Full backup restored. All data has been replaced.';

const failed = (prefix: string, error: unknown): Status => ({ ok: false, message: prefix + reasonText(error) });

// The export counts as done whether or not the file manager opens.
function showFolder(path: string): void {
  openInExplorer(folderOf(path)).catch((error) => console.error('Failed to open folder:', error));
}

export async function exportBranch(branch: Branch, input: FullBackupInput, folder: string): Promise<Status> {
  try {
    const path = await writeBranchExport(branch, input.tags, input.leafTypes, folder);
    showFolder(path);
    return { ok: true, message: `Branch "${branch.name}" saved to backups folder.` };
  } catch (error) {
    return failed('Export failed: ', error);
  }
}

export async function exportAll(input: FullBackupInput, folder: string): Promise<Status> {
  try {
    const path = await writeFullBackup(input, folder);
    showFolder(path);
    return { ok: true, message: 'Full backup saved to backups folder.' };
  } catch (error) {
    return failed('Export failed: ', error);
  }
}

export type ChosenFile = { file: ExchangeHeader } | { status: Status } | null;

/** The picked file after its header checks, a failed status, or null when cancelled. */
export async function readExchangeFile(): Promise<ChosenFile> {
  try {
    const text = await chooseFileText();
    if (text === null) return null;
    return { file: parseExchangeText(text) };
  } catch (error) {
    return { status: failed('Could not read file: ', error) };
  }
}

export interface ImportCalls {
  leafTypes: readonly LeafType[];
  onSaveLeafTypes: (leafTypes: LeafType[]) => void;
  onDataReload: () => Promise<void>;
  onFullImport: (backup: CheckedFullBackup) => Promise<void>;
}

export async function importBranch(file: ExchangeHeader, calls: ImportCalls): Promise<Status> {
  try {
    const plan = await importBranchFile(checkBranchExport(file), calls.leafTypes);
    // The types go to the configuration only once the rows are in.
    if (plan.typesAdded) calls.onSaveLeafTypes(plan.leafTypes);
    await calls.onDataReload();
    return { ok: true, message: `Branch "${branchName(file)}" imported with ${branchLeafCount(file)} note(s).` };
  } catch (error) {
    return failed('Import failed: ', error);
  }
}

/**
 * Checks the whole file first, then saves what the database holds as a
 * backup of its own, then restores. Nothing is replaced unless both went well.
 */
export async function restoreBackup(file: ExchangeHeader, current: FullBackupInput, folder: string | null, calls: ImportCalls): Promise<Status> {
  let safety: string;
  let checked: CheckedFullBackup;
  try {
    checked = checkFullBackup(file);
  } catch (error) {
    return failed('Import failed: ', error);
  }
  try {
    if (!folder) throw new Error('the storage folder is not known yet');
    safety = await writeDatabaseBackup(current.settings, current.leafTypes, folder, beforeRestoreFileName);
  } catch (error) {
    return failed('Import failed: could not back up the current data first: ', error);
  }
  try {
    await calls.onFullImport(checked);
  } catch (error) {
    return failed('Import failed: ', error);
  }
  const name = safety.slice(folderOf(safety).length + 1);
  return { ok: true, message: `${RESTORED} Your previous data was saved as ${name}.` };
}

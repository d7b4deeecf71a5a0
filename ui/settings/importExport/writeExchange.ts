// Writing exchange files into the backups folder of the storage folder. The
// workspace holds leafs without their bodies and threads; both are read from
// the database while the file is put together.
import { orderByConfig } from '@store/branchOrder';
import { getAllClients, getAllTags, getCommentThreads, getNoteBodies, getTemplates } from '@store/repository';
import type { Branch, LeafType, Tag, Template } from '@store/records';
import {
  BACKUPS_FOLDER,
  branchExport,
  branchExportFileName,
  exchangeText,
  fullBackup,
  fullBackupFileName,
  joinPath,
  type BackupSettings,
} from '@store/exchange';
import { writeFile } from '../hostCommands';

/** Writes one branch with its leafs; resolves with the path written. */
export async function writeBranchExport(branch: Branch, tags: readonly Tag[], leafTypes: readonly LeafType[], folder: string): Promise<string> {
  const now = new Date();
  const file = branchExport(branch, await getNoteBodies(branch.id), await getCommentThreads(branch.id), tags, leafTypes, now);
  const path = joinPath(folder, BACKUPS_FOLDER, branchExportFileName(branch.name, now));
  await writeFile(path, exchangeText(file));
  return path;
}

export interface FullBackupInput {
  branches: readonly Branch[];
  tags: readonly Tag[];
  leafTypes: readonly LeafType[];
  templates: readonly Template[];
  settings: BackupSettings;
}

/**
 * Writes everything; resolves with the path written. `fileName` names the
 * file when it is not an ordinary full backup (the one taken before a restore).
 */
export async function writeFullBackup(input: FullBackupInput, folder: string, fileName = fullBackupFileName): Promise<string> {
  const now = new Date();
  const file = fullBackup(input.branches, await getNoteBodies(), await getCommentThreads(), input.tags, input.leafTypes, input.templates, input.settings, now);
  const path = joinPath(folder, BACKUPS_FOLDER, fileName(now));
  await writeFile(path, exchangeText(file));
  return path;
}

/**
 * A full backup of what the database holds now, rather than of what this
 * window last read: the data a restore is about to replace. Leaf types and
 * the other settings come from the workspace, the branch order too (with
 * branches the window has not seen yet after it).
 */
export async function writeDatabaseBackup(settings: BackupSettings, leafTypes: readonly LeafType[], folder: string, fileName: (now: Date) => string): Promise<string> {
  const branches = orderByConfig(await getAllClients(), settings.branchOrder);
  const input: FullBackupInput = {
    branches,
    tags: await getAllTags(),
    leafTypes,
    templates: await getTemplates(),
    settings: { ...settings, branchOrder: branches.map((b) => b.id) },
  };
  return writeFullBackup(input, folder, fileName);
}

// Where exchange files go and what they are called: the "backups" folder of
// the storage folder, the branch name made safe for any file system, and
// the time of writing to the second (a second export within the same second
// replaces the first).

/** The UTC time as YYYY-MM-DDTHH-MM-SS. */
export function exportTimestamp(now: Date): string {
  return now.toISOString().replace(/[:.]/g, '-').slice(0, 19);
}

/**
 * Every UTF-16 unit outside A-Z, a-z and 0-9 becomes "_": a character outside
 * the Basic Multilingual Plane is two units and so gives two.
 */
export function safeFileStem(name: string): string {
  return name.replace(/[^A-Za-z0-9]/g, '_');
}

export function branchExportFileName(branchName: string, now: Date): string {
  return `${safeFileStem(branchName)}_${exportTimestamp(now)}.vtx`;
}

export function fullBackupFileName(now: Date): string {
  return `Vantrel_FullBackup_${exportTimestamp(now)}.vtx`;
}

/** The separator the host's own paths use: a backslash on Windows, "/" elsewhere. */
export function pathSeparator(folder: string): string {
  return folder.includes('\\') && !folder.includes('/') ? '\\' : '/';
}

export function joinPath(folder: string, ...names: string[]): string {
  const sep = pathSeparator(folder);
  const base = folder.endsWith(sep) ? folder.slice(0, -sep.length) : folder;
  return [base, ...names].join(sep);
}

/** The folder a written file lies in: the path cut before its last separator. */
export function folderOf(path: string): string {
  const cut = path.lastIndexOf(pathSeparator(path));
  return cut > 0 ? path.slice(0, cut) : path;
}

export const BACKUPS_FOLDER = 'backups';

/** The full backup taken of the current data just before a restore replaces it. */
export function beforeRestoreFileName(now: Date): string {
  return `Vantrel_BeforeRestore_${exportTimestamp(now)}.vtx`;
}

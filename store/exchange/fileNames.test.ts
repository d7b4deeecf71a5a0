// File names and places of exchange files.
import { describe, expect, it } from 'vitest';
import { beforeRestoreFileName, branchExportFileName, exportTimestamp, folderOf, fullBackupFileName, joinPath, safeFileStem } from './fileNames';

const at = new Date('2025-01-31T14:05:09.987Z');

describe('file names', () => {
  it.each([
    ['Ärger / Q3', '_rger___Q3'],
    ['Q3 plan', 'Q3_plan'],
    ['Acme-Corp.v2', 'Acme_Corp_v2'],
    // Outside the Basic Multilingual Plane: two UTF-16 units, two "_".
    ['🌳 Garden', '___Garden'],
    ['', ''],
    ['a\\b/c:d*e?f"g<h>i|j', 'a_b_c_d_e_f_g_h_i_j'],
  ])('%j gives the stem %j', (name, stem) => {
    expect(safeFileStem(name)).toBe(stem);
  });

  it('stamps the UTC time to the second with "-" for ":" and "."', () => {
    expect(exportTimestamp(at)).toBe('2025-01-31T14-05-09');
    expect(branchExportFileName('Q3 plan', at)).toBe('Q3_plan_2025-01-31T14-05-09.vtx');
    expect(branchExportFileName('Ärger / Q3', at)).toBe('_rger___Q3_2025-01-31T14-05-09.vtx');
    expect(fullBackupFileName(at)).toBe('Vantrel_FullBackup_2025-01-31T14-05-09.vtx');
    expect(beforeRestoreFileName(at)).toBe('Vantrel_BeforeRestore_2025-01-31T14-05-09.vtx');
    // Within the same second: the same name, so the second export replaces the first.
    expect(fullBackupFileName(new Date('2025-01-31T14:05:09.001Z'))).toBe(fullBackupFileName(at));
  });
});

describe('paths', () => {
  it.each([
    ['C:\\Data\\Vantrels', 'C:\\Data\\Vantrels\\backups\\x.vtx'],
    ['C:\\Data\\Vantrels\\', 'C:\\Data\\Vantrels\\backups\\x.vtx'],
    ['/home/ann/Documents/Vantrels', '/home/ann/Documents/Vantrels/backups/x.vtx'],
    ['/home/ann/Documents/Vantrels/', '/home/ann/Documents/Vantrels/backups/x.vtx'],
  ])('joins %j with the separator its own paths use', (folder, path) => {
    expect(joinPath(folder, 'backups', 'x.vtx')).toBe(path);
    expect(folderOf(path)).toBe(joinPath(folder, 'backups'));
  });
});

// Replacing everything by a full backup. The database goes first, in one
// batch (all or nothing); only once it holds the backup are the file's
// settings written to the configuration and taken by the workspace, so a
// restore that fails leaves data and settings as they were.
import type { CheckedFullBackup } from '@store/exchange';
import { restoreDatabase } from '@store/exchange';
import { orderByConfig } from '@store/branchOrder';
import { getAllTags, getTemplates, loadConfig } from '@store/repository';
import { reasonText } from '@settings/reasonText';
import { queueWorkspaceConfig, writeConfigNow } from './configSaver';
import { readAllBranches } from './reload';
import { setWorkspace } from './workspace';

export async function handleFullImport(file: CheckedFullBackup): Promise<void> {
  const { config } = file;
  await restoreDatabase(file);

  // A null default keeps the window's own default; the configuration takes the file's value as it is.
  setWorkspace({
    leafTypes: config.leafTypes,
    darkMode: config.darkMode,
    ...(config.defaultLeafType ? { defaultLeafType: config.defaultLeafType } : {}),
  });
  let settingsProblem: unknown = null;
  try {
    const record = await loadConfig();
    await writeConfigNow({
      ...record,
      item_types: config.leafTypes,
      dark_mode: config.darkMode,
      default_leaf_type: config.defaultLeafType,
      branch_order: config.branchOrder,
    });
  } catch (error) {
    settingsProblem = error;
  }

  const fresh = await readAllBranches();
  const allTags = await getAllTags();
  const templates = await getTemplates();
  // The sidebar follows the restored order at once, as it will at the next
  // start. Settings stays open: its status line is the only place that says
  // the restore worked and where the data it replaced was saved.
  setWorkspace({
    branches: orderByConfig(fresh, config.branchOrder),
    allTags,
    templates,
    selectedBranch: null,
    selectedItem: null,
    showDetails: false,
  });
  if (settingsProblem !== null) {
    // The notes are in; the settings go out again with the next queued write.
    queueWorkspaceConfig();
    throw new Error('the notes were restored, but the settings could not be saved: ' + reasonText(settingsProblem));
  }
}

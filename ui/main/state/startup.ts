// The main window's start-up: configuration, database, records, sample data
// on an empty database. Until it ends only the loading screen is drawn.
import type { AppConfig, Branch, Tag } from '@store/records';
import {
  createClient,
  createItem,
  createTag,
  getAllTags,
  getTemplates,
  loadConfig,
  saveConfig,
} from '@store/repository';
import { databasePath, initDatabase, refuseDatabase } from '@store/connection';
import { isNotConnected } from '@bridge/host';
import { orderByConfig } from '@store/branchOrder';
import { configFromState } from './configRecord';
import { markConfigQueueReady, queueConfigSave } from './configSaver';
import { defaultLeafTypes, firstRunConfig, isFirstRun, NONE_TYPE_ID } from '@store/defaults';
import { SAMPLE_TAGS, sampleBranches } from '@store/sampleData';
import { readAllBranches } from './reload';
import { setStorageLocation } from './preferences';
import { getWorkspace, setWorkspace, type WorkspaceState } from './workspace';

let started = false;

export async function runStartup(): Promise<void> {
  if (started) {
    console.log('⚠️ Initialization already done, skipping...');
    return;
  }
  started = true;
  const startedAt = new Date();
  let result: Partial<WorkspaceState>;
  try {
    result = await loadEverything(startedAt);
  } catch (error) {
    console.error('❌ Error loading data:', error);
    // The stand-in below is examples, not the user's notes: say so, and
    // write nothing anywhere (least of all into a file that cannot be read).
    const problem = startupProblemText(error);
    refuseDatabase(problem);
    result = {
      branches: sampleBranches(startedAt),
      leafTypes: defaultLeafTypes(),
      allTags: SAMPLE_TAGS.map((t) => ({ ...t })),
      startupProblem: problem,
    };
  }
  // One state change: the automatic selection sees the branch count change
  // together with loaded.
  setWorkspace({ ...result, loaded: true });
  markConfigQueueReady();
}

async function loadEverything(startedAt: Date): Promise<Partial<WorkspaceState>> {
  const config = await loadConfig();
  const firstRun = isFirstRun(config);
  const leafTypes = firstRun ? defaultLeafTypes() : config.item_types;
  setWorkspace({
    leafTypes,
    darkMode: config.dark_mode ?? false,
    defaultLeafType: config.default_leaf_type || NONE_TYPE_ID,
  });
  const storageLocation = config.storage_location || null;
  setStorageLocation(storageLocation);

  if (firstRun) {
    console.log('First run detected, saving default config to registry...');
    await saveConfig(firstRunConfig());
  }

  await initDatabase(storageLocation);
  const branches = await readAllBranches();
  const tags = await getAllTags();
  const templates = await getTemplates();
  setWorkspace({ templates });

  if (branches.length > 0 || tags.length > 0) {
    return withLastBranch(orderByConfig(branches, config.branch_order), tags, config);
  }
  return createSampleData(startedAt);
}

function withLastBranch(branches: Branch[], allTags: Tag[], config: AppConfig): Partial<WorkspaceState> {
  const lastBranchId = config.last_branch_id || null;
  const last = lastBranchId ? branches.find((b) => b.id === lastBranchId) : undefined;
  return {
    branches,
    allTags,
    lastBranchId,
    ...(last ? { selectedBranch: last, activeNavItem: last.id } : {}),
  };
}

async function createSampleData(startedAt: Date): Promise<Partial<WorkspaceState>> {
  for (const tag of SAMPLE_TAGS) {
    try {
      await createTag(tag);
    } catch (error) {
      console.error(`❌ Failed to create tag ${tag.name}:`, error);
    }
  }
  for (const branch of sampleBranches(startedAt)) {
    try {
      await createClient(branch);
      for (const leaf of branch.leafs) await createItem(branch.id, leaf);
    } catch (error) {
      console.error(`❌ Failed to create client ${branch.name}:`, error);
    }
  }
  const branches = await readAllBranches();
  const allTags = await getAllTags();
  if (branches.length === 0) return { branches, allTags };
  // Start-up has not ended, so this record waits for the next write.
  queueConfigSave(configFromState({ ...getWorkspace(), branches, lastBranchId: null }));
  return { branches, allTags, selectedBranch: branches[0], activeNavItem: branches[0].id };
}

const reasonOf = (error: unknown) => String(error instanceof Error ? error.message : error);

/** What the window says when start-up could not read the user's notes. */
export function startupProblemText(error: unknown): string {
  const examples = 'The notes shown are examples; nothing you change here is saved.';
  if (isNotConnected(error)) {
    return `Not connected to Vantrel. Open the address Vantrel printed when it started (it carries the access key). ${examples}`;
  }
  const path = databasePath();
  if (path) {
    return `Your notes could not be opened: the database file ${path} could not be read (${reasonOf(error)}). Nothing has been written to it. ${examples} Choose another storage folder or restore a backup to go on.`;
  }
  return `Your notes could not be loaded (${reasonOf(error)}). ${examples}`;
}

/** For tests that start the window twice in one document. */
export function resetStartupForTests(): void {
  started = false;
}

// The main window's start-up: configuration, database, records, sample data
// on an empty database. Until it ends only the loading screen is drawn.
import { leafRecord, threadSummary, type AppConfig, type Branch, type Tag } from '@store/records';
import {
  createClient,
  createItem,
  createTag,
  getAllTags,
  getClientsWithLeafsOf,
  getTemplates,
  loadConfig,
  saveConfig,
} from '@store/repository';
import { databasePath, initDatabase, refuseDatabase } from '@store/connection';
import { loadConfigResetNotice } from '@store/config';
import { isNotConnected } from '@bridge/host';
import { orderByConfig } from '@store/branchOrder';
import { configFromState } from './configRecord';
import { markConfigQueueReady, queueConfigSave } from './configSaver';
import { defaultLeafTypes, firstRunConfig, isFirstRun, NONE_TYPE_ID } from '@store/defaults';
import { SAMPLE_TAGS, sampleBranches } from '@store/sampleData';
import { readAllBranches, readRestAfterFirstView } from './reload';
import { setStorageLocation } from './preferences';
import { getWorkspace, setWorkspace, type WorkspaceState } from './workspace';
import type { FirstRead } from './firstRead';
import { firstScreenRows } from '../leafs/LeafTable';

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
      branches: sampleBranches(startedAt).map((b) => ({
        ...b,
        leafs: b.leafs.map(({ comments, ...leaf }) => leafRecord({ ...leaf, ...threadSummary(comments) })),
      })),
      leafTypes: defaultLeafTypes(),
      allTags: SAMPLE_TAGS.map((t) => ({ ...t })),
      startupProblem: problem,
    };
  }
  // One state change: the automatic selection sees the branch count change
  // together with loaded.
  setWorkspace({ allRead: true, ...result, loaded: true });
  markConfigQueueReady();
  if (result.allRead === false) await readRestAfterFirstView();
}

/** Why writes fail while no database is open after a configuration reset. */
export const NO_NOTES_OPEN = 'No notes are open: choose the folder that holds them first';

async function loadEverything(startedAt: Date): Promise<Partial<WorkspaceState>> {
  // Asked before the record: the host sets a damaged file aside on its first
  // read, and configures again the storage folder the damaged file named.
  const configNotice = await loadConfigResetNotice();
  const config = await loadConfig();
  // After a reset the record holds the host's defaults, whichever storage
  // folder was kept: the leaf types are those of a first run.
  const firstRun = isFirstRun(configNotice ? { ...config, storage_location: null } : config);
  const leafTypes = firstRun ? defaultLeafTypes() : config.item_types;
  setWorkspace({
    leafTypes,
    darkMode: config.dark_mode ?? false,
    defaultLeafType: config.default_leaf_type || NONE_TYPE_ID,
    configNotice,
  });
  const storageLocation = config.storage_location || null;
  setStorageLocation(storageLocation);

  if (firstRun) {
    console.log('First run detected, saving default config to registry...');
    await saveConfig({ ...firstRunConfig(), storage_location: storageLocation });
  }

  if (configNotice?.storage === 'unknown') {
    // The user's notes are somewhere else. Opening the default folder would
    // create a database there, and a later folder change would move that
    // empty file over the user's own.
    refuseDatabase(NO_NOTES_OPEN);
    return { branches: [], allTags: [] };
  }
  return loadRecords(storageLocation, config, startedAt, !configNotice || configNotice.storage === 'kept', true);
}

/**
 * Opens the database of a folder and reads everything; an empty database
 * gets the sample notes only when `samples` allows (never while the user's
 * own notes may be in another folder). With `shownFirst`, only the leafs of
 * the branch shown first are read, and of a long
 * branch only those its table's first frame draws (`allRead` false,
 * `firstRead` says which): the rest, templates included, follows after the
 * first view (readRestAfterFirstView), so a large workspace opens about as
 * fast as a small one.
 */
export async function loadRecords(
  storageLocation: string | null,
  config: Pick<AppConfig, 'branch_order' | 'last_branch_id'>,
  startedAt: Date,
  samples: boolean,
  shownFirst = false,
): Promise<Partial<WorkspaceState>> {
  await initDatabase(storageLocation);
  // Asked together: each read waiting for the others' answers would only add
  // round trips to the first view. Nothing on the first screen draws the
  // templates: a window that reads the rest after its first view reads them
  // with the rest.
  const [read, tags, templates] = await Promise.all([
    shownFirst ? readShownBranch(config) : readAllBranches().then((branches) => ({ branches, firstRead: null })),
    getAllTags(),
    shownFirst ? null : getTemplates(),
  ]);
  const branches = orderByConfig(read.branches, config.branch_order);

  if (shownFirst && (branches.length > 0 || tags.length > 0)) {
    return { ...withLastBranch(branches, tags, config), allRead: false, firstRead: read.firstRead };
  }
  setWorkspace({ templates: templates ?? (await getTemplates()) });
  if (branches.length > 0 || tags.length > 0) return withLastBranch(branches, tags, config);
  if (!samples) return { branches, allTags: tags };
  return createSampleData(startedAt);
}

/** The branch the window shows first: the last one opened, else the first in the sidebar. */
function shownBranchId(branches: Branch[], config: Pick<AppConfig, 'branch_order' | 'last_branch_id'>): string | null {
  if (config.last_branch_id && branches.some((b) => b.id === config.last_branch_id)) return config.last_branch_id;
  return orderByConfig(branches, config.branch_order)[0]?.id ?? null;
}

/**
 * Every branch, with the leafs of the one shown first (of a long one, the
 * rows its table's first frame draws). One round trip: the read itself picks
 * the branch by the rule of shownBranchId; should the two ever disagree
 * (another window wrote in between), the right one is read.
 */
async function readShownBranch(
  config: Pick<AppConfig, 'branch_order' | 'last_branch_id'>,
): Promise<{ branches: Branch[]; firstRead: FirstRead | null }> {
  const prefer = [...(config.last_branch_id ? [config.last_branch_id] : []), ...(config.branch_order ?? [])];
  // Without a window nothing is drawn: every leaf of the branch.
  const rows = typeof globalThis.innerHeight === 'number' ? firstScreenRows(globalThis.innerHeight) : -1;
  let first = await getClientsWithLeafsOf(prefer, rows);
  const shown = shownBranchId(first.branches, config);
  if (shown !== first.shownId) first = await getClientsWithLeafsOf(shown ? [shown] : [], rows);
  const branch = first.branches.find((b) => b.id === first.shownId);
  return {
    branches: first.branches,
    firstRead: branch ? { branchId: branch.id, read: branch.leafs.length, total: first.shownTotal } : null,
  };
}

function withLastBranch(
  branches: Branch[],
  allTags: Tag[],
  config: Pick<AppConfig, 'last_branch_id'>,
): Partial<WorkspaceState> {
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
      await createClient({ id: branch.id, name: branch.name, leafs: [] });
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

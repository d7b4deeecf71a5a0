// Catching up with writes of other windows (editor windows) and of Settings.
// The window keeps what it last read in database order and the change mark
// of that read: a focus with nothing written since costs one statement, and
// after writes only the leafs and branches they touched are read again.
// Start-up reads only the branch it shows first; the rest (every leaf, and
// the templates) is read here right after the first view, merged the way a
// reload merges.
import { applyChanges, currentMark, readChangesSince, sameMark, type ChangeMark } from '@store/changes';
import type { Branch, Template } from '@store/records';
import { getAllTags, getTemplates, readAllClients } from '@store/repository';
import { mergeKeepingOrder } from '@store/branchOrder';
import { refreshSelections } from './selection';
import { getWorkspace, setWorkspace } from './workspace';

let held: { mark: ChangeMark; branches: Branch[] } | null = null;

/** A full read with the mark it is current for, so nothing written during it is missed later. */
export async function readAllBranches(): Promise<Branch[]> {
  held = await readAllClients();
  return held.branches;
}

/** What a full read would return now, or null when nothing was written since the last read. */
async function readChangedBranches(): Promise<Branch[] | null> {
  if (held) {
    const mark = await currentMark();
    if (sameMark(held.mark, mark)) return null;
    const changes = await readChangesSince(held.mark);
    if (changes) {
      held = { mark: changes.mark, branches: applyChanges(held.branches, changes) };
      return held.branches;
    }
  }
  return readAllBranches();
}

/** Takes a read of every leaf; `templates` come with the rest of start-up. */
function takeBranches(fresh: Branch[], templates?: Template[]): void {
  setWorkspace((s) => {
    const branches = mergeKeepingOrder(s.branches, fresh);
    const rest = templates ? { templates, restProblem: null } : {};
    return { branches, allRead: true, firstRead: null, ...rest, ...refreshSelections(s, branches, true) };
  });
}

let restOfStartup: Promise<void> | null = null;

// How long the rest of start-up waits at most for the first view and its
// frames: a window not shown yet draws none.
const FRAMES_HELD_BACK_MS = 1000;

let viewCommitted: () => void = () => {};
const firstViewCommitted = new Promise<void>((resolve) => {
  viewCommitted = resolve;
});

/** The main window calls this once its first view is in the document. */
export function firstViewInDocument(): void {
  viewCommitted();
}

const hidden = () => document.visibilityState === 'hidden';

/** Resolves when `waited` does, when the window is hidden (it draws no frames) or after the limit. */
function untilShownOr(waited: Promise<void>): Promise<void> {
  return new Promise<void>((resolve) => {
    const done = () => {
      clearTimeout(timer);
      document.removeEventListener('visibilitychange', onChange);
      resolve();
    };
    const onChange = () => {
      if (hidden()) done();
    };
    const timer = setTimeout(done, FRAMES_HELD_BACK_MS);
    document.addEventListener('visibilitychange', onChange);
    if (hidden()) done();
    void waited.then(done);
  });
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

// After the first view is on screen, so reading and parsing the rest does
// not hold its frame back: the first frame after the view entered the
// document paints it, the second comes once that one is shown (a native
// window's first frame can take longer than the read). Without frames (no
// window, or a hidden one) the rest follows at once.
async function afterFirstView(): Promise<void> {
  if (typeof requestAnimationFrame === 'function') {
    await untilShownOr(firstViewCommitted);
    await untilShownOr(nextFrame().then(nextFrame));
  }
  await new Promise<void>((resolve) => setTimeout(resolve, 0));
}

/**
 * Start-up's second half: every branch with its leafs, and the templates. A
 * write this window made while the read ran may be missing from it, so what
 * changed since is read at once too, before the workspace takes the result.
 * On failure the window keeps what it has, says so, and tries again at its
 * next focus; until then the views that need the rest wait for it (allRead
 * stays false), so none takes a part, or no templates, for the whole.
 */
async function readRest(): Promise<void> {
  try {
    const [, templates] = await Promise.all([readAllBranches(), getTemplates()]);
    takeBranches((await readChangedBranches()) ?? held!.branches, templates);
  } catch (error) {
    console.error('❌ Error loading data:', error);
    setWorkspace({ restProblem: restProblemText(error) });
  }
}

/** What the window says while the rest of start-up could not be read. */
export function restProblemText(error: unknown): string {
  const reason = String(error instanceof Error ? error.message : error);
  return `Some of your notes or templates could not be read (${reason}). What needs them waits; Vantrel tries again each time this window gets the focus.`;
}

export function readRestAfterFirstView(): Promise<void> {
  restOfStartup = (async () => {
    await afterFirstView();
    await readRest();
  })();
  return restOfStartup;
}

/** Resolves once the window holds every leaf (at once, unless start-up is still reading them). */
export async function whenAllRead(): Promise<void> {
  if (restOfStartup) await restOfStartup;
}

/** On window focus: branches and leafs only, sidebar order kept. */
export async function reloadOnFocus(): Promise<void> {
  await whenAllRead();
  if (!getWorkspace().allRead) {
    restOfStartup = readRest();
    return restOfStartup;
  }
  try {
    const fresh = await readChangedBranches();
    if (fresh) takeBranches(fresh);
    console.log('✅ Data reloaded on window focus (order preserved)');
  } catch (error) {
    console.error('❌ Error reloading data on focus:', error);
  }
}

/** After Settings moved the database or deleted a leaf type: branches, leafs and tags, all read again. */
export async function handleReloadData(): Promise<void> {
  try {
    const fresh = await readAllBranches();
    const allTags = await getAllTags();
    setWorkspace((s) => {
      const branches = mergeKeepingOrder(s.branches, fresh);
      return { branches, allTags, allRead: true, firstRead: null, ...refreshSelections(s, branches, false) };
    });
    console.log('✅ Data reloaded from database');
  } catch (error) {
    console.error('❌ Error reloading data:', error);
  }
}

/** Reloads whenever the window regains the focus, once start-up has ended. */
export function installFocusReload(): () => void {
  const onFocus = () => {
    if (getWorkspace().loaded) void reloadOnFocus();
  };
  window.addEventListener('focus', onFocus);
  return () => window.removeEventListener('focus', onFocus);
}

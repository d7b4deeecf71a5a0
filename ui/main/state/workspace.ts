// The main window's workspace: one in-memory copy of everything the views
// draw from. A tiny external store (read with useWorkspace) so that each
// domain keeps its operations in its own module instead of one god component.
import { useSyncExternalStore } from 'react';
import type { Branch, Leaf, LeafType, Tag, Template } from '@store/records';
import type { ConfigResetNotice } from '@store/config';
import type { FilterOptions, SortOption } from '../filter/filterTypes';
import { EMPTY_FILTER, DEFAULT_SORT } from '../filter/filterTypes';
import { RankedHits } from '../search/rankedHits';
import type { FirstRead } from './firstRead';

export type NavItem = 'dashboard' | 'allleafs' | 'settings' | string;

export interface WorkspaceState {
  branches: Branch[];
  leafTypes: LeafType[];
  allTags: Tag[];
  templates: Template[];
  loaded: boolean;
  /** False while start-up has read only the branch it shows first (the rest follows at once). */
  allRead: boolean;
  /** While `allRead` is false: the branch whose leafs start-up read, and how many (firstRead.ts). */
  firstRead: FirstRead | null;
  selectedBranch: Branch | null;
  selectedItem: Leaf | null;
  showDetails: boolean;
  editingItem: Leaf | null;
  editorOpen: boolean;
  sortOption: SortOption;
  filterOptions: FilterOptions;
  showDashboard: boolean;
  showAllLeafs: boolean;
  showSettings: boolean;
  activeNavItem: NavItem;
  darkMode: boolean;
  storageLocation: string | null;
  defaultLeafType: string | null;
  lastBranchId: string | null;
  searchQuery: string;
  /** Ranked; a result record is made when asked for (thousands may match). */
  searchResults: RankedHits;
  showSearchResults: boolean;
  quickCreateOpen: boolean;
  searchFocusTrigger: number;
  sidebarWidth: number;
  sidebarCollapsed: boolean;
  branchEditMode: boolean;
  editingBranchId: string | null;
  editingBranchName: string;
  isWide: boolean;
  /** Why start-up could not read the user's notes; shown until the window closes. */
  startupProblem: string | null;
  /** Why the rest of start-up (every leaf, the templates) could not be read; shown until a later read succeeds. */
  restProblem: string | null;
  /** The configuration file could not be read and was reset; shown until dismissed. */
  configNotice: ConfigResetNotice | null;
}

export function initialWorkspaceState(): WorkspaceState {
  return {
    branches: [],
    leafTypes: [],
    allTags: [],
    templates: [],
    loaded: false,
    allRead: true,
    firstRead: null,
    selectedBranch: null,
    selectedItem: null,
    showDetails: false,
    editingItem: null,
    editorOpen: false,
    sortOption: DEFAULT_SORT,
    filterOptions: EMPTY_FILTER,
    showDashboard: false,
    showAllLeafs: false,
    showSettings: false,
    activeNavItem: 'dashboard',
    darkMode: false,
    storageLocation: null,
    defaultLeafType: null,
    lastBranchId: null,
    searchQuery: '',
    searchResults: RankedHits.none,
    showSearchResults: false,
    quickCreateOpen: false,
    searchFocusTrigger: 0,
    sidebarWidth: 200,
    sidebarCollapsed: false,
    branchEditMode: false,
    editingBranchId: null,
    editingBranchName: '',
    isWide: typeof window !== 'undefined' ? window.innerWidth >= 1200 : true,
    startupProblem: null,
    restProblem: null,
    configNotice: null,
  };
}

type Listener = () => void;
type Update = Partial<WorkspaceState> | ((state: WorkspaceState) => Partial<WorkspaceState>);

let state: WorkspaceState = initialWorkspaceState();
const listeners = new Set<Listener>();

export function getWorkspace(): WorkspaceState {
  return state;
}

/** Applies a change and notifies the views. Keep record changes behind their database writes. */
export function setWorkspace(update: Update): void {
  const patch = typeof update === 'function' ? update(state) : update;
  state = { ...state, ...patch };
  listeners.forEach((l) => l());
}

export function subscribeWorkspace(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** For tests: start again from the initial state. */
export function resetWorkspace(next: Partial<WorkspaceState> = {}): void {
  state = { ...initialWorkspaceState(), ...next };
  listeners.forEach((l) => l());
}

export function useWorkspace<T>(select: (s: WorkspaceState) => T): T {
  return useSyncExternalStore(subscribeWorkspace, () => select(state), () => select(state));
}

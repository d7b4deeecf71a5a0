import type { WorkspaceState } from '../state/workspace';

export type ContentView = 'dashboard' | 'allleafs' | 'settings' | 'branch' | 'none';

/** Which view fills the content area, in priority order. */
export function contentView(s: Pick<WorkspaceState, 'showDashboard' | 'showAllLeafs' | 'showSettings' | 'selectedBranch'>): ContentView {
  if (s.showDashboard) return 'dashboard';
  if (s.showAllLeafs) return 'allleafs';
  if (s.showSettings) return 'settings';
  if (s.selectedBranch) return 'branch';
  return 'none';
}

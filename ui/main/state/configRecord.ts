// The configuration record is always written whole, filled from the workspace.
import type { AppConfig } from '@store/records';
import type { WorkspaceState } from './workspace';
import { CONFIG_VERSION } from '@store/defaults';

type ConfigSource = Pick<
  WorkspaceState,
  'storageLocation' | 'leafTypes' | 'darkMode' | 'branches' | 'defaultLeafType' | 'lastBranchId'
>;

export function configFromState(s: ConfigSource): AppConfig {
  return {
    storage_location: s.storageLocation,
    item_types: s.leafTypes.map(({ id, name, color }) => ({ id, name, color })),
    dark_mode: s.darkMode,
    version: CONFIG_VERSION,
    branch_order: s.branches.map((b) => b.id),
    default_leaf_type: s.defaultLeafType,
    last_branch_id: s.lastBranchId,
  };
}

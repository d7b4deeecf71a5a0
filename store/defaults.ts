// Built-in leaf types and the values every fresh configuration starts from.
import { NONE_LEAF_TYPE, NONE_TYPE_ID, type AppConfig, type LeafType } from './records';

export { NONE_TYPE_ID };

export const DEFAULT_LEAF_TYPES: readonly LeafType[] = Object.freeze([
  { ...NONE_LEAF_TYPE },
  { id: 'type-1', name: 'Task', color: '#B5EAD7' },
  { id: 'type-2', name: 'Bug', color: '#FFB7B2' },
  { id: 'type-3', name: 'Feature', color: '#C7CEEA' },
  { id: 'type-4', name: 'Documentation', color: '#FFDAC1' },
]);

/** What the main window writes into `version`; the host reports its own. */
export const CONFIG_VERSION = '1.2.0';

export function defaultLeafTypes(): LeafType[] {
  return DEFAULT_LEAF_TYPES.map((t) => ({ ...t }));
}

/**
 * A configuration left by an older release (its four original types, nothing
 * customised) or one without any types counts as a first run.
 */
export function isFirstRun(config: Partial<AppConfig> | null | undefined): boolean {
  const types = config?.item_types ?? [];
  if (types.length === 0) return true;
  return (
    types.length === 4 &&
    types[0].name === 'Task' &&
    types[0].id === 'type-1' &&
    !config?.storage_location &&
    !config?.dark_mode
  );
}

/** The record written at once on a first run. */
export function firstRunConfig(): AppConfig {
  return {
    storage_location: null,
    item_types: defaultLeafTypes(),
    dark_mode: false,
    version: CONFIG_VERSION,
    branch_order: [],
    default_leaf_type: NONE_TYPE_ID,
    last_branch_id: null,
  };
}

// Preferences that live in the configuration record: each change updates the
// workspace and queues the whole record.
import type { LeafType } from '@store/records';
import { queueWorkspaceConfig } from './configSaver';
import { getWorkspace, setWorkspace } from './workspace';

export function onDarkModeChange(darkMode: boolean): void {
  setWorkspace({ darkMode });
  queueWorkspaceConfig();
}

export function onDefaultLeafTypeChange(id: string): void {
  setWorkspace({ defaultLeafType: id });
  queueWorkspaceConfig();
}

/** A change to a folder (not back to the default) is written to the configuration. */
export function setStorageLocation(folder: string | null): void {
  const next = folder || null;
  if (next === getWorkspace().storageLocation) return;
  setWorkspace({ storageLocation: next });
  if (next) {
    console.log('💾 Storage location changed, saving to config:', next);
    queueWorkspaceConfig();
  }
}

export const onStorageLocationChange = setStorageLocation;

/**
 * New leaf type list from Settings. Leafs of a type that no longer exists are
 * shown with the first type; only in memory, Settings has already moved them
 * in the database.
 */
export function handleSaveLeafTypes(leafTypes: LeafType[]): void {
  setWorkspace({ leafTypes });
  queueWorkspaceConfig();
  if (leafTypes.length === 0) return;
  const known = new Set(leafTypes.map((t) => t.id));
  const fallback = leafTypes[0].id;
  setWorkspace((s) => {
    const branches = s.branches.map((b) =>
      b.leafs.some((l) => !known.has(l.typeId))
        ? { ...b, leafs: b.leafs.map((l) => (known.has(l.typeId) ? l : { ...l, typeId: fallback })) }
        : b,
    );
    const selectedBranch = s.selectedBranch ? (branches.find((b) => b.id === s.selectedBranch!.id) ?? null) : null;
    const patch = { branches, selectedBranch } as Partial<typeof s>;
    if (s.selectedItem && !known.has(s.selectedItem.typeId) && selectedBranch) {
      patch.selectedItem = selectedBranch.leafs.find((l) => l.id === s.selectedItem!.id) ?? s.selectedItem;
    }
    return patch;
  });
}

// Settings as the content area shows it: the workspace values and operations
// handed down as the view's inputs.
import { useMemo } from 'react';
import { NONE_TYPE_ID } from '@store/records';
import { SettingsView, type SettingsProps } from '@settings/SettingsView';
import { writeWorkspaceConfigNow } from '../state/configSaver';
import { handleSaveLeafTypes, onDarkModeChange, onDefaultLeafTypeChange, setStorageLocation } from '../state/preferences';
import { handleFullImport } from '../state/fullImport';
import { handleReloadData } from '../state/reload';
import { onDeleteTemplate, onSaveTemplate } from '../state/templates';
import { useWorkspace } from '../state/workspace';

async function onStorageLocationChange(folder: string | null): Promise<void> {
  setStorageLocation(folder);
  await writeWorkspaceConfigNow();
}

const CALLBACKS = {
  onSaveLeafTypes: handleSaveLeafTypes,
  onDarkModeChange,
  onDefaultLeafTypeChange,
  onStorageLocationChange,
  onDataReload: handleReloadData,
  onFullImport: handleFullImport,
  onSaveTemplate,
  onDeleteTemplate,
};

export function SettingsSlot() {
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const isDarkMode = useWorkspace((s) => s.darkMode);
  const defaultLeafType = useWorkspace((s) => s.defaultLeafType) ?? NONE_TYPE_ID;
  const branches = useWorkspace((s) => s.branches);
  const tags = useWorkspace((s) => s.allTags);
  const templates = useWorkspace((s) => s.templates);
  const storageLocation = useWorkspace((s) => s.storageLocation);
  const props: SettingsProps = useMemo(
    () => ({ leafTypes, isDarkMode, defaultLeafType, branches, tags, templates, storageLocation, ...CALLBACKS }),
    [leafTypes, isDarkMode, defaultLeafType, branches, tags, templates, storageLocation],
  );
  return <SettingsView {...props} />;
}

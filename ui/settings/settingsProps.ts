// What the Settings view gets from the main window: the workspace values it
// shows and the workspace operations it calls. Settings never reads the main
// window's state itself.
import type { Branch, LeafType, Tag, Template } from '@store/records';
import type { CheckedFullBackup } from '@store/exchange';

export interface SettingsProps {
  leafTypes: LeafType[];
  isDarkMode: boolean;
  /** The workspace default leaf type (the None type when there is none). */
  defaultLeafType: string;
  branches: Branch[];
  tags: Tag[];
  templates: Template[];
  /** The configured storage folder; null for the default folder. */
  storageLocation: string | null;

  onSaveLeafTypes: (leafTypes: LeafType[]) => void;
  onDarkModeChange: (darkMode: boolean) => void;
  onDefaultLeafTypeChange: (id: string) => void;
  /**
   * Takes a new storage folder. Resolves once the configuration record that
   * carries it has been written (the host reads the folder from there), and
   * rejects when that write failed.
   */
  onStorageLocationChange: (folder: string | null) => Promise<void>;
  onDataReload: () => Promise<void>;
  /**
   * Replaces all data by a checked full backup: the database in one batch,
   * then the configuration, then the workspace. Rejects with the reason when
   * the database part failed (nothing was changed then).
   */
  onFullImport: (backup: CheckedFullBackup) => Promise<void>;
  onSaveTemplate: (template: Template) => Promise<void>;
  onDeleteTemplate: (id: string) => Promise<void>;
}

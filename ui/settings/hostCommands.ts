// The host commands Settings uses, in one place, with the answers typed.
import { invoke } from '@bridge/host';

export const getAppVersion = () => invoke<string>('get_app_version');

/** The folder of the configured storage location, as the host resolves it from the saved configuration. */
export const getStoragePath = () => invoke<string>('get_storage_path');

/** The folder the user chose, or null when the dialog was cancelled. */
export const pickFolder = async () => (await invoke<string | null>('pick_folder')) || null;

export const moveDatabase = (oldLocation: string | null, newLocation: string | null) =>
  invoke<null>('move_database', { oldLocation, newLocation });

export const openInExplorer = (path: string) => invoke<null>('open_in_explorer', { path });

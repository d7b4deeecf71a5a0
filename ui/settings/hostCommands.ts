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

/** The .vtx file the user chose in the system's Open File dialog, or null when cancelled. */
export const pickVtxFile = async () => (await invoke<string | null>('pick_vtx_file')) || null;

/** The whole text of a file. */
export const readFile = (path: string) => invoke<string>('read_file', { path });

/** Writes a whole file, creating its folder when missing and replacing a file of that name. */
export const writeFile = (path: string, contents: string) => invoke<null>('write_file', { path, contents });

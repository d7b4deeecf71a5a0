// The configuration record lives with the host (the user's settings store),
// not in the database.
import { invoke } from '@bridge/host';
import type { AppConfig } from './records';

export async function loadConfig(): Promise<AppConfig> {
  try {
    return await invoke<AppConfig>('load_config');
  } catch (error) {
    console.error('Failed to load config:', error);
    throw error;
  }
}

export async function saveConfig(config: AppConfig): Promise<void> {
  try {
    await invoke('save_config', { config });
  } catch (error) {
    console.error('Failed to save config:', error);
    throw error;
  }
}

/**
 * What the host found when the configuration file could not be read and was
 * set aside (null when it was read). `storage` says where the notes are:
 * "kept" — in the folder the damaged file named (configured again), or in
 * one the user chose since (`chosen`); "default" — the default folder holds
 * a database, but the notes may be elsewhere; "unknown" — no database was
 * found where they could be, and none may be created.
 */
export interface ConfigResetNotice {
  damagedFile: string;
  reason: string;
  storage: 'kept' | 'default' | 'unknown';
  storageLocation: string | null;
  storageFolder: string | null;
  namedFolder: string | null;
  chosen: boolean;
}

/** Null too when the host cannot say: start-up then goes on as usual. */
export async function loadConfigResetNotice(): Promise<ConfigResetNotice | null> {
  try {
    return (await invoke<ConfigResetNotice | null>('config_reset_notice')) ?? null;
  } catch (error) {
    console.error('Failed to ask about the configuration file:', error);
    return null;
  }
}

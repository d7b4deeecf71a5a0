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

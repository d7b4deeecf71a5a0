// The main window's one configuration queue.
import type { AppConfig } from '@store/records';
import { saveConfig } from '@store/repository';
import { registerBeforeClose } from '@common/beforeClose';
import { createConfigQueue } from './configQueue';
import { configFromState } from './configRecord';
import { getWorkspace } from './workspace';

const queue = createConfigQueue((record) => saveConfig(record));

// A preference changed in the last half second must not be lost when the
// window closes before the delay runs out.
registerBeforeClose(() => queue.flushNow());

export function queueConfigSave(record: AppConfig): void {
  queue.queue(record);
}

/** Queues the record as the workspace stands now. */
export function queueWorkspaceConfig(): void {
  queue.queue(configFromState(getWorkspace()));
}

/**
 * Writes the workspace's record now instead of after the delay, for a change
 * the host must see at once (it reads the storage folder from the saved
 * record). A failure reaches the caller.
 */
export async function writeWorkspaceConfigNow(): Promise<void> {
  const record = configFromState(getWorkspace());
  // This record carries everything a waiting one would.
  queue.cancel();
  await saveConfig(record);
}

/** Writes a whole record now; a record still waiting in the queue is dropped (this one replaces it). */
export async function writeConfigNow(record: AppConfig): Promise<void> {
  queue.cancel();
  await saveConfig(record);
}

export function markConfigQueueReady(): void {
  queue.markReady();
}

// The main window's one configuration queue.
import type { AppConfig } from '@store/records';
import { saveConfig } from '@store/repository';
import { createConfigQueue } from './configQueue';
import { configFromState } from './configRecord';
import { getWorkspace } from './workspace';

const queue = createConfigQueue((record) => saveConfig(record));

export function queueConfigSave(record: AppConfig): void {
  queue.queue(record);
}

/** Queues the record as the workspace stands now. */
export function queueWorkspaceConfig(): void {
  queue.queue(configFromState(getWorkspace()));
}

export function markConfigQueueReady(): void {
  queue.markReady();
}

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

export function markConfigQueueReady(): void {
  queue.markReady();
}

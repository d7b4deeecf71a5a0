// Debounced writer for the configuration record. Views change preferences in
// bursts (dragging branches, clicking through them); the host writes the
// record value by value, so only the newest record goes out, once things
// have been quiet for half a second, and never two writes at a time.
import type { AppConfig } from '@store/records';

export const CONFIG_SAVE_DELAY_MS = 500;

export interface ConfigQueue {
  /** Replaces the pending record; after start-up, (re)starts the delay. */
  queue(record: AppConfig): void;
  /** Start-up has ended: later calls schedule writes. A record queued before waits for the next one. */
  markReady(): void;
  /** Writes a waiting record now (the window is closing); resolves when nothing is left to write. */
  flushNow(): Promise<void>;
  /** For tests and teardown. */
  pending(): AppConfig | null;
  cancel(): void;
}

export function createConfigQueue(
  save: (record: AppConfig) => Promise<unknown>,
  delayMs = CONFIG_SAVE_DELAY_MS,
): ConfigQueue {
  let pending: AppConfig | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let writing = false;
  let ready = false;
  let inFlight: Promise<void> = Promise.resolve();

  function schedule() {
    if (timer) clearTimeout(timer);
    timer = setTimeout(flush, delayMs);
  }

  function flush(): Promise<void> {
    inFlight = write();
    return inFlight;
  }

  async function write() {
    timer = null;
    if (writing || !pending) return;
    const record = pending;
    pending = null;
    writing = true;
    console.log('Processing 1 queued saves...');
    try {
      await save(record);
      console.log('✅ Auto-save completed');
    } catch (error) {
      console.error('Failed to save config config:', error);
    } finally {
      writing = false;
    }
    // A change that arrived while the host was writing must not sit in the
    // queue until the user happens to change something else.
    if (pending && !timer) schedule();
  }

  return {
    queue(record) {
      pending = record;
      if (ready) schedule();
    },
    markReady() {
      ready = true;
    },
    async flushNow() {
      if (!ready) return;
      if (timer) clearTimeout(timer);
      timer = null;
      // A write under way finishes first; its own follow-up is cancelled so
      // the newest record goes out here, once.
      while (writing) {
        await inFlight;
        if (timer) clearTimeout(timer);
        timer = null;
      }
      if (pending) await flush();
    },
    pending: () => pending,
    cancel() {
      if (timer) clearTimeout(timer);
      timer = null;
      pending = null;
    },
  };
}

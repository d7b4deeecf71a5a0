// Test set-up for store tests: the real host in browser mode on a temporary
// home folder, its SQL service reached over the same transport pages use.
import path from 'node:path';
import { afterAll, beforeAll, vi } from 'vitest';
import { startHost, type RunningHost } from '../../e2e/support/host';

export interface RealHost {
  host: () => RunningHost;
  /** A storage folder inside the temporary home; the host creates it on first use. */
  newStorageFolder: () => string;
  /**
   * Fresh copies of the store modules (connection state starts closed),
   * wired to the host. Every call resets the module registry.
   */
  freshStore: () => Promise<typeof import('../index')>;
}

/** Fresh copies of the store modules (connection state starts closed), wired to `host`; resets the module registry. */
export async function storeOn(host: RunningHost): Promise<typeof import('../index')> {
  vi.resetModules();
  const transport = await import('@bridge/host');
  transport.setTransport(host.transport('main'), 'custom', 'main');
  return import('../index');
}

export function withRealHost(): RealHost {
  let running: RunningHost | null = null;
  let folders = 0;

  beforeAll(async () => {
    running = await startHost();
  });
  afterAll(async () => {
    await running?.stop();
  });

  const host = () => {
    if (!running) throw new Error('host not started');
    return running;
  };

  return {
    host,
    newStorageFolder: () => path.join(host().home, 'storage-' + ++folders),
    freshStore: () => storeOn(host()),
  };
}

// Starts the real host in browser mode on a temporary home folder, for tests
// that need the real command router and real SQLite.
import { createHttpTransport, type Transport } from '@bridge/host';
import { startBrowserHost, type BrowserHost } from './startHost.mjs';

export { hostBinary } from './startHost.mjs';

export interface RunningHost extends Omit<BrowserHost, 'child'> {
  transport: (label?: string) => Transport;
}

export interface StartOptions {
  home?: string; // reuse a home (restart scenarios); a fresh one otherwise
  env?: Record<string, string>;
}

export async function startHost(options: StartOptions = {}): Promise<RunningHost> {
  const { child: _child, ...host } = await startBrowserHost(options);
  return {
    ...host,
    transport: (label = 'main') => createHttpTransport(host.origin, host.token, () => label),
  };
}

// process.restart in browser mode: the restarted program serves the same
// address with the same token, so the page that asked keeps working (it used
// to come back on a new port with a new token, cutting the page off).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startHost, type RunningHost } from './support/host';

let host: RunningHost;

beforeAll(async () => {
  host = await startHost();
});

afterAll(async () => {
  await host?.stop();
});

describe('restart in browser mode', () => {
  it('comes back at the same address with the same token', async () => {
    const call = host.transport();
    expect(await call('process.restart', {})).toBeNull();

    // The new image announces itself once it listens.
    const announced = () => host.output().match(/Vantrel is running at \S+/g) ?? [];
    for (let i = 0; i < 100 && announced().length < 2; i++) await new Promise((r) => setTimeout(r, 100));
    expect(announced()).toEqual([`Vantrel is running at ${host.url}`, `Vantrel is running at ${host.url}`]);
    expect(await call('get_app_version', {})).toBe('1.3.1');
  });
});

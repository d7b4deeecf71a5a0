import { afterEach, describe, expect, it, vi } from 'vitest';
import { registerBeforeClose } from './beforeClose';

const cleanups: Array<() => void> = [];
const register = (fn: () => unknown) => {
  const off = registerBeforeClose(fn);
  cleanups.push(off);
  return off;
};

function deferred() {
  let resolve!: () => void;
  const promise = new Promise<void>((r) => (resolve = r));
  return { promise, resolve };
}

const settled = async (p: Promise<unknown>) => {
  let done = false;
  void p.then(() => (done = true));
  // Let every pending microtask run.
  await new Promise((r) => setTimeout(r, 0));
  return done;
};

afterEach(() => {
  cleanups.splice(0).forEach((off) => off());
  vi.restoreAllMocks();
});

describe('before-close handlers', () => {
  it('the host hook settles only when every handler has finished', async () => {
    const first = deferred();
    const second = deferred();
    register(() => first.promise);
    register(() => second.promise);

    const closing = window.__vantrelBeforeClose!();
    expect(await settled(closing)).toBe(false);
    first.resolve();
    expect(await settled(closing)).toBe(false);
    second.resolve();
    expect(await settled(closing)).toBe(true);
  });

  it('a handler that throws or rejects is logged and the others still run to the end', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const finished: string[] = [];
    const slow = deferred();
    register(() => {
      throw new Error('sync failure');
    });
    register(async () => {
      throw new Error('async failure');
    });
    register(async () => {
      await slow.promise;
      finished.push('slow');
    });

    const closing = window.__vantrelBeforeClose!();
    expect(await settled(closing)).toBe(false);
    slow.resolve();
    await expect(closing).resolves.toBeUndefined();
    expect(finished).toEqual(['slow']);
    expect(error).toHaveBeenCalledTimes(2);
  });

  it('an unregistered handler is no longer run; the same function registered twice runs twice', async () => {
    const fn = vi.fn();
    const off = register(fn);
    register(fn);
    off();
    await window.__vantrelBeforeClose!();
    expect(fn).toHaveBeenCalledTimes(1);
  });
});

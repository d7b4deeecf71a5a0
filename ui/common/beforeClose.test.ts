import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { INPUT_QUIET_MS, INPUT_WAIT_LIMIT_MS, registerBeforeClose } from './beforeClose';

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

function track(p: Promise<unknown>) {
  const state = { done: false };
  void p.then(() => (state.done = true));
  return state;
}

const key = () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a' }));

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanups.splice(0).forEach((off) => off());
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('before-close handlers', () => {
  it('the host hook settles only when every handler has finished', async () => {
    const first = deferred();
    const second = deferred();
    register(() => first.promise);
    register(() => second.promise);

    const closing = track(window.__vantrelBeforeClose!());
    await vi.advanceTimersByTimeAsync(INPUT_QUIET_MS);
    expect(closing.done).toBe(false);
    first.resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(closing.done).toBe(false);
    second.resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(closing.done).toBe(true);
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

    const result = window.__vantrelBeforeClose!();
    const closing = track(result);
    await vi.advanceTimersByTimeAsync(INPUT_QUIET_MS);
    expect(closing.done).toBe(false);
    slow.resolve();
    await expect(result).resolves.toBe(true);
    expect(finished).toEqual(['slow']);
    expect(error).toHaveBeenCalledTimes(2);
  });

  it('an unregistered handler is no longer run; the same function registered twice runs twice', async () => {
    const fn = vi.fn();
    const off = register(fn);
    register(fn);
    off();
    const result = window.__vantrelBeforeClose!();
    await vi.advanceTimersByTimeAsync(INPUT_QUIET_MS);
    await result;
    expect(fn).toHaveBeenCalledTimes(1);
  });

  it('typing still arriving is let in first, but not for longer than the limit', async () => {
    const save = vi.fn();
    register(save);

    void window.__vantrelBeforeClose!();
    await vi.advanceTimersByTimeAsync(INPUT_QUIET_MS - 50);
    key();
    await vi.advanceTimersByTimeAsync(INPUT_QUIET_MS - 1);
    expect(save).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(save).toHaveBeenCalledTimes(1);

    // Keys that never stop: the handlers run at the limit anyway.
    void window.__vantrelBeforeClose!();
    for (let t = 0; t < INPUT_WAIT_LIMIT_MS - 50; t += 50) {
      await vi.advanceTimersByTimeAsync(50);
      key();
    }
    expect(save).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(50);
    expect(save).toHaveBeenCalledTimes(2);
  });

  it('a failed save keeps the window open once; closing again closes', async () => {
    let saved = false;
    register(() => saved);
    const closeOnce = async () => {
      const result = window.__vantrelBeforeClose!();
      await vi.advanceTimersByTimeAsync(INPUT_QUIET_MS);
      return result;
    };
    expect(await closeOnce()).toBe(false);
    expect(await closeOnce()).toBe(true);
    // After a close that went through, a new failure keeps the window again.
    expect(await closeOnce()).toBe(false);
    saved = true;
    expect(await closeOnce()).toBe(true);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AppConfig } from '@store/records';
import { createConfigQueue } from './configQueue';
import { firstRunConfig } from '@store/defaults';

function record(last: string): AppConfig {
  return { ...firstRunConfig(), last_branch_id: last };
}

describe('configuration write queue', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('writes ten changes within half a second once, with the last record', async () => {
    const save = vi.fn().mockResolvedValue(undefined);
    const queue = createConfigQueue(save);
    queue.markReady();
    for (let i = 0; i < 10; i++) {
      if (i > 0) await vi.advanceTimersByTimeAsync(50);
      queue.queue(record(`client-${i}`));
    }
    expect(save).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(499);
    expect(save).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(save).toHaveBeenCalledTimes(1);
    expect(save.mock.calls[0][0].last_branch_id).toBe('client-9');
    expect(console.log).toHaveBeenCalledWith('Processing 1 queued saves...');
    expect(console.log).toHaveBeenCalledWith('✅ Auto-save completed');
  });

  it('keeps a record queued during start-up until the next call after it', async () => {
    const save = vi.fn().mockResolvedValue(undefined);
    const queue = createConfigQueue(save);
    queue.queue(record('from-start-up'));
    queue.markReady();
    await vi.advanceTimersByTimeAsync(5_000);
    expect(save).not.toHaveBeenCalled();
    expect(queue.pending()?.last_branch_id).toBe('from-start-up');

    queue.queue(record('after'));
    await vi.advanceTimersByTimeAsync(500);
    expect(save).toHaveBeenCalledTimes(1);
    expect(save.mock.calls[0][0].last_branch_id).toBe('after');
  });

  it('never runs two writes at once and still writes a change made during a slow write', async () => {
    let finish!: () => void;
    const save = vi.fn(
      () =>
        new Promise<void>((resolve) => {
          finish = resolve;
        }),
    );
    const queue = createConfigQueue(save);
    queue.markReady();
    queue.queue(record('first'));
    await vi.advanceTimersByTimeAsync(500);
    expect(save).toHaveBeenCalledTimes(1);

    queue.queue(record('second'));
    await vi.advanceTimersByTimeAsync(2_000);
    expect(save).toHaveBeenCalledTimes(1); // the first write is still running

    finish();
    await vi.advanceTimersByTimeAsync(500);
    expect(save).toHaveBeenCalledTimes(2);
    expect((save.mock.calls[1] as unknown as [AppConfig])[0].last_branch_id).toBe('second');
  });

  it('logs a failed write and does not retry it', async () => {
    const save = vi.fn().mockRejectedValue('Failed to create registry key: denied');
    const queue = createConfigQueue(save);
    queue.markReady();
    queue.queue(record('x'));
    await vi.advanceTimersByTimeAsync(5_000);
    expect(save).toHaveBeenCalledTimes(1);
    expect(console.error).toHaveBeenCalledWith('Failed to save config config:', 'Failed to create registry key: denied');
  });
  it('writes the waiting record at once when the window closes, after a write under way', async () => {
    const finishers: Array<() => void> = [];
    const save = vi.fn(() => new Promise<void>((resolve) => finishers.push(resolve)));
    const queue = createConfigQueue(save);
    queue.markReady();
    queue.queue(record('first'));
    await vi.advanceTimersByTimeAsync(500);
    queue.queue(record('closing'));

    let closed = false;
    const closing = queue.flushNow().then(() => (closed = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(save).toHaveBeenCalledTimes(1); // never two writes at once

    finishers[0]();
    await vi.advanceTimersByTimeAsync(0);
    expect(save).toHaveBeenCalledTimes(2);
    expect((save.mock.calls[1] as unknown as [AppConfig])[0].last_branch_id).toBe('closing');
    expect(closed).toBe(false); // waits for that write too
    finishers[1]();
    await closing;
    await vi.advanceTimersByTimeAsync(5_000);
    expect(save).toHaveBeenCalledTimes(2);
  });
});

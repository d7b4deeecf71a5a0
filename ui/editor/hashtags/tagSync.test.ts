import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Tag } from '@store/records';
import { HashtagTagSync, SYNC_PAUSE_MS, madeTagId } from './tagSync';

const WORK: Tag = { id: 'tag-1', name: 'work' };
const IMPORTANT: Tag = { id: 'tag-2', name: 'Important' };
const CLOCK = 1_700_000_000_000;

function editorFor(leafTags: Tag[], loadedNames: string[]) {
  const sync = new HashtagTagSync(leafTags, () => CLOCK);
  sync.bodyLoaded(leafTags, loadedNames);
  return sync;
}

afterEach(() => {
  vi.useRealTimers();
});

describe('madeTagId', () => {
  it.each([
    ['idea', 'tag-idea-1700000000000'],
    ['Café_Plan', 'tag-caf--plan-1700000000000'],
    ['日本', 'tag----1700000000000'],
  ])('%j', (name, id) => {
    expect(madeTagId(name, CLOCK)).toBe(id);
  });
});

describe('HashtagTagSync', () => {
  it('links an existing tag by name in any case and creates nothing', () => {
    const sync = editorFor([], []);
    expect(sync.sync(['Work'], [WORK, IMPORTANT])).toEqual({ tags: [WORK], dropped: [] });
    // Same set again: nothing to report.
    expect(sync.sync(['WORK', 'work'], [WORK, IMPORTANT])).toEqual({ tags: null, dropped: [] });
  });

  it('makes a tag for a new name, reuses it while pending, and drops it when its last hashtag goes', () => {
    const sync = editorFor([], []);
    const made = { id: 'tag-idea-1700000000000', name: 'idea' };
    expect(sync.sync(['idea'], [WORK])).toEqual({ tags: [made], dropped: [] });
    expect(sync.isPending('IDEA')).toBe(true);
    // Typed again in another case before the host stored it: still the same tag.
    expect(sync.sync(['idea', 'Idea'], [WORK])).toEqual({ tags: null, dropped: [] });
    // The host stored it; it is no longer pending but still the editor's own.
    sync.tagsKnown([WORK, made]);
    expect(sync.isPending('idea')).toBe(false);
    expect(sync.sync([], [WORK, made])).toEqual({ tags: [], dropped: [made.id] });
    // Dropped once only.
    expect(sync.sync([], [WORK])).toEqual({ tags: null, dropped: [] });
  });

  it('only unlinks a tag that existed before when its hashtag goes', () => {
    const sync = editorFor([WORK], ['work']);
    expect(sync.sync(['work'], [WORK])).toEqual({ tags: null, dropped: [] });
    expect(sync.sync([], [WORK])).toEqual({ tags: [], dropped: [] });
  });

  it('keeps a tag the leaf carried without a hashtag when the body was loaded', () => {
    const sync = editorFor([IMPORTANT, WORK], ['work']);
    // The first sync after loading changes nothing.
    expect(sync.sync(['work'], [WORK, IMPORTANT])).toEqual({ tags: null, dropped: [] });
    expect(sync.sync([], [WORK, IMPORTANT])).toEqual({ tags: [IMPORTANT], dropped: [] });
    expect(sync.sync(['Important'], [WORK, IMPORTANT])).toEqual({ tags: null, dropped: [] });
  });

  it('waits 600 ms after the last change before it syncs, and a cancelled wait never fires', () => {
    vi.useFakeTimers();
    const sync = editorFor([], []);
    const fire = vi.fn();
    sync.restart(fire);
    vi.advanceTimersByTime(SYNC_PAUSE_MS - 1);
    sync.restart(fire);
    vi.advanceTimersByTime(SYNC_PAUSE_MS - 1);
    expect(fire).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(fire).toHaveBeenCalledTimes(1);
    expect(sync.isWaiting()).toBe(false);
    sync.restart(fire);
    expect(sync.isWaiting()).toBe(true);
    sync.cancel();
    expect(sync.isWaiting()).toBe(false);
    vi.advanceTimersByTime(SYNC_PAUSE_MS * 2);
    expect(fire).toHaveBeenCalledTimes(1);
  });
});

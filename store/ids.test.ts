import { afterEach, describe, expect, it, vi } from 'vitest';
import { makeId, makeImportId, type IdPrefix } from './ids';

const PREFIXES: IdPrefix[] = ['client-', 'item-', 'comment-', 'tag-', 'type-', 'tpl-'];

afterEach(() => vi.restoreAllMocks());

describe('makeId', () => {
  it.each(PREFIXES)('%s followed by the millisecond clock', (prefix) => {
    vi.spyOn(Date, 'now').mockReturnValue(1714555800000 + PREFIXES.indexOf(prefix) * 10_000);
    expect(makeId(prefix)).toBe(prefix + (1714555800000 + PREFIXES.indexOf(prefix) * 10_000));
  });

  it('never repeats within one millisecond, nor when the clock steps back', () => {
    const clock = vi.spyOn(Date, 'now').mockReturnValue(1800000000000);
    const ids = [makeId('item-'), makeId('item-'), makeId('item-')];
    clock.mockReturnValue(1799999999000);
    ids.push(makeId('item-'));
    expect(ids).toEqual(['item-1800000000000', 'item-1800000000001', 'item-1800000000002', 'item-1800000000003']);
    // Once the clock passes the last value it is used as it is again.
    clock.mockReturnValue(1800000000500);
    expect(makeId('item-')).toBe('item-1800000000500');
    // Other kinds keep their own sequence.
    expect(makeId('comment-')).toBe('comment-1800000000500');
  });
});

describe('makeImportId', () => {
  it('adds a dash and five base-36 characters, unique within one millisecond', () => {
    vi.spyOn(Date, 'now').mockReturnValue(1900000000000);
    const ids = Array.from({ length: 500 }, () => makeImportId('tag-'));
    for (const id of ids) expect(id).toMatch(/^tag-\d{13}-[0-9a-z]{5}$/);
    expect(ids[0].startsWith('tag-1900000000000-')).toBe(true);
    expect(new Set(ids).size).toBe(ids.length);
  });
});

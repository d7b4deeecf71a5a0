import { afterEach, describe, expect, it, vi } from 'vitest';
import { MENTION_NAMES } from './mentionNames';
import { MentionLookup, findMentionNames, matchMentionQuery } from './mentionQuery';

afterEach(() => {
  vi.useRealTimers();
});

describe('matchMentionQuery', () => {
  it.each([
    ['@al', 'al'],
    ['ask @Alvaro As', 'Alvaro As'],
    ['(@liora', 'liora'],
    ['@J. Kett', 'J. Kett'],
    ["@O'Marren", "O'Marren"],
    ['mail@al', null],
    ['@', null],
    ['@al  two spaces', null],
    ['@ al', null],
    [`@${'a'.repeat(75)}`, 'a'.repeat(75)],
    [`@${'a'.repeat(76)}`, null],
  ])('%j', (text, query) => {
    expect(matchMentionQuery(text)?.matchingString ?? null).toBe(query);
  });
});

describe('the built-in names', () => {
  it('are 403 different invented names', () => {
    expect(MENTION_NAMES).toHaveLength(403);
    expect(new Set(MENTION_NAMES).size).toBe(403);
  });

  it.each([
    ['ALVARO', 5],
    ['quillfeather', 5],
    ['odile iver', 1],
    ['nobody', 0],
  ])('%j finds %i (at most five)', (query, count) => {
    const found = findMentionNames(query);
    expect(found).toHaveLength(count);
    for (const name of found) expect(name.toLowerCase()).toContain(query.toLowerCase());
  });
});

describe('MentionLookup', () => {
  it('answers after 500 ms, then at once from its memory', () => {
    vi.useFakeTimers();
    const lookup = new MentionLookup();
    const answer = vi.fn();
    lookup.ask('odile', answer);
    vi.advanceTimersByTime(499);
    expect(answer).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(answer).toHaveBeenCalledWith(findMentionNames('odile'));
    const again = vi.fn();
    lookup.ask('odile', again);
    expect(again).toHaveBeenCalledTimes(1);
    const cancelled = vi.fn();
    lookup.ask('brisa', cancelled)();
    vi.advanceTimersByTime(1000);
    expect(cancelled).not.toHaveBeenCalled();
  });
});

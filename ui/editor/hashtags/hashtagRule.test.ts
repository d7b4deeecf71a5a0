import { describe, expect, it } from 'vitest';
import { findHashtag, findHashtags, isWholeHashtag } from './hashtagRule';

describe('findHashtag', () => {
  // Each case: the text, and the hashtag found in it (or none).
  it.each([
    ['#idea', '#idea'],
    ['plan #idea today', '#idea'],
    ['(#idea)', '#idea'],
    ['full width ＃アイデア', '＃アイデア'],
    ['#café_2', '#café_2'],
    ['#a1', '#a1'],
    ['#1a', '#1a'],
    ['#_x', '#_x'],
    ['#e\u0301t\u00e9', '#e\u0301t\u00e9'],
    ['#123', null],
    ['#_', null],
    ['#', null],
    ['a#idea', null],
    ['9#idea', null],
    ['&#idea', null],
    ['a/#idea', null],
    ['##idea', '#idea'],
    ['#123 #ok', '#ok'],
    ['#idea, then', '#idea'],
  ])('%j', (text, hashtag) => {
    const found = findHashtag(text);
    expect(found === null ? null : text.slice(found.start, found.end)).toBe(hashtag);
  });
});

describe('isWholeHashtag', () => {
  it.each([
    ['#idea', true],
    ['#idea ', false],
    ['#', false],
    ['#12', false],
  ])('%j', (text, whole) => {
    expect(isWholeHashtag(text)).toBe(whole);
  });
});

describe('findHashtags', () => {
  it.each([
    ['stored #tag and typed #go', ['#tag', '#go']],
    ['#a#b', ['#a']],
    ['#a #b,#c', ['#a', '#b', '#c']],
    ['x#a #b', ['#b']],
    ['none here', []],
  ])('%j', (text, hashtags) => {
    expect(findHashtags(text).map((h) => text.slice(h.start, h.end))).toEqual(hashtags);
  });
});

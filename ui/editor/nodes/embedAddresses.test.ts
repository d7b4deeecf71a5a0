// The three address rules, good and bad, and the frame addresses built from ids.
import { describe, expect, test } from 'vitest';
import {
  figmaEmbedAddress,
  figmaIdFrom,
  tweetEmbedAddress,
  tweetIdFrom,
  youTubeEmbedAddress,
  youTubeIdFrom,
} from './embedAddresses';

describe('posts', () => {
  test.each([
    ['https://x.com/jack/status/20', '20'],
    ['https://twitter.com/jack/status/20', '20'],
    ['https://www.twitter.com/jack/statuses/20?s=1', '20'],
    ['https://twitter.com/#!/jack/status/1453114034689224704', '1453114034689224704'],
    ['  https://x.com/jack/status/20  ', '20'],
    ['http://x.com/jack/status/20', null],
    ['https://x.com/jack/likes/20', null],
    ['https://x.com/status/20', null],
    ['https://evil.com/x.com/jack/status/20', null],
    ['https://x.com.evil.com/jack/status/20', null],
    ['https://x.com/jack/status/abc', null],
  ])('%s gives %s', (address, id) => expect(tweetIdFrom(address)).toBe(id));
});

describe('videos', () => {
  test.each([
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtu.be/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtu.be/dQw4w9WgXcQ?si=abc', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/embed/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/v/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/u/channel/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?v=short', null],
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQxyz', null],
    ['https://www.youtube.com/watch?v=../../a/b/cd', null],
    ['https://www.youtube.com/watch?v="><scrip', null],
    ['https://www.youtube.com/', null],
  ])('%s gives %s', (address, id) => expect(youTubeIdFrom(address)).toBe(id));
});

describe('design documents', () => {
  const id = 'LKQ4FJ4bTnCSjedbRpk931';
  test.each([
    [`https://www.figma.com/file/${id}/Sample-File`, id],
    [`https://figma.com/file/${id}`, id],
    [`https://www.figma.com/proto/${id}/Flow?node-id=1`, id],
    [`https://team.figma.com/file/${id}`, id],
    [`http://www.figma.com/file/${id}`, null],
    ['https://www.figma.com/file/tooShort', null],
    [`https://www.figma.com/board/${id}`, null],
    [`https://www.figma.com.evil.com/file/${id}`, null],
    [`https://www.figma.com/file/${id}-x`, null],
  ])('%s gives %s', (address, expected) => expect(figmaIdFrom(address)).toBe(expected));
});

describe('frame addresses are built only from well-formed ids', () => {
  test.each([
    [tweetEmbedAddress, '20', 'https://platform.twitter.com/embed/Tweet.html?id=20&dnt=true'],
    [tweetEmbedAddress, '20&x=1', null],
    [youTubeEmbedAddress, 'dQw4w9WgXcQ', 'https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ'],
    [youTubeEmbedAddress, 'javascript:', null],
    [youTubeEmbedAddress, '../../admin', null],
    [figmaEmbedAddress, '"onload="x"', null],
  ])('%o of %s', (build, id, address) => expect(build(id)).toBe(address));
});

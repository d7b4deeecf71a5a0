// Resizing a picture stays within its limits and corners keep the ratio.
import { describe, expect, test } from 'vitest';
import { resizedPicture, type Handle } from './resizeLimits';

const editor = { width: 720, height: 600 };
const start = { width: 400, height: 200 };

describe('picture resizing', () => {
  test.each([
    ['e', 50, 0, { width: 450, height: 200 }],
    ['w', 50, 0, { width: 350, height: 200 }],
    ['e', -500, 0, { width: 100, height: 200 }],
    ['e', 1000, 0, { width: 700, height: 200 }],
    ['s', 0, 1000, { width: 400, height: 580 }],
    ['n', 0, 150, { width: 400, height: 100 }],
    ['se', 100, 999, { width: 500, height: 250 }],
    ['se', 2000, 0, { width: 700, height: 350 }],
    ['nw', 200, 0, { width: 200, height: 100 }],
  ] as const)('%s by %i, %i', (handle, dx, dy, size) => {
    expect(resizedPicture(handle as Handle, start, dx, dy, editor)).toEqual(size);
  });
});

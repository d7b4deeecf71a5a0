// Font size steps: every band edge of both directions and the clamp.
import { describe, expect, it } from 'vitest';
import { clampFontSize, largerFontSize, parseFontSize, smallerFontSize } from './fontSize';

describe('font size steps', () => {
  it.each([
    [5, 8], [8, 9], [11, 12], [12, 14], [15, 17], [19, 21], [20, 24], [35, 39], [36, 48], [60, 72], [61, 72], [72, 72],
  ])('larger from %i gives %i', (from, to) => expect(largerFontSize(from)).toBe(to));

  it.each([
    [80, 72], [72, 60], [48, 36], [47, 43], [24, 20], [23, 21], [15, 13], [14, 12], [13, 12], [9, 8], [8, 8], [3, 8],
  ])('smaller from %i gives %i', (from, to) => expect(smallerFontSize(from)).toBe(to));

  it('clamps typed sizes and reads px and pt', () => {
    expect([1, 8, 40, 72, 500].map(clampFontSize)).toEqual([8, 8, 40, 72, 72]);
    expect(['17px', '12pt', '', '1em', '15px'].map(parseFontSize)).toEqual([17, 16, null, null, 15]);
  });
});

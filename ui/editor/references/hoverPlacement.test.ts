import { describe, expect, it } from 'vitest';
import { hoverCardPlacement } from './hoverPlacement';

const WINDOW = { width: 1000, height: 700 };

describe('hoverCardPlacement', () => {
  it.each([
    ['room above: 164 above the chip top', { top: 300, bottom: 320, left: 100 }, { top: 136, left: 100 }],
    ['exactly 164 above still goes above', { top: 164, bottom: 184, left: 100 }, { top: 8, left: 100 }],
    ['no room above: 4 below the chip', { top: 100, bottom: 120, left: 100 }, { top: 124, left: 100 }],
    ['below, near the bottom: kept 8 from it', { top: 150, bottom: 650, left: 100 }, { top: 532, left: 100 }],
    ['near the right edge: kept 8 from it', { top: 300, bottom: 320, left: 900 }, { top: 136, left: 768 }],
    ['left of the window: kept 8 from it', { top: 300, bottom: 320, left: -50 }, { top: 136, left: 8 }],
  ])('%s', (_name, chip, placed) => {
    expect(hoverCardPlacement(chip, WINDOW)).toEqual(placed);
  });
});

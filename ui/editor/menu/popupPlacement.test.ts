import { describe, expect, test } from 'vitest';
import { belowOrAbove } from './popupPlacement';

const view = { width: 1280, height: 900 };
const popup = { width: 200, height: 80 };

describe('belowOrAbove', () => {
  test.each([
    ['room below: under the spot', { left: 100, top: 400, bottom: 420 }, { left: 100, top: 424 }],
    ['no room below: above the spot', { left: 100, top: 850, bottom: 870 }, { left: 100, top: 766 }],
    ['near the right edge: pulled in', { left: 1250, top: 400, bottom: 420 }, { left: 1072, top: 424 }],
    ['left of the window: pushed in', { left: -30, top: 400, bottom: 420 }, { left: 8, top: 424 }],
    ['no room either way: kept inside from the top', { left: 100, top: 50, bottom: 880 }, { left: 100, top: 8 }],
  ])('%s', (_name, spot, expected) => {
    expect(belowOrAbove(spot, popup, view, 4, 8)).toEqual(expected);
  });
});

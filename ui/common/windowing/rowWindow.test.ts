// Which rows of a long list (search results, leaf tables) are drawn for a scroll position.
import { describe, expect, it } from 'vitest';
import { evenRowWindow, rowWindow } from './rowWindow';

const sum = (xs: readonly number[]) => xs.reduce((a, b) => a + b, 0);

describe('rowWindow', () => {
  const tens = Array.from({ length: 100 }, () => 10);
  const mixed = [30, 100, 20, 20, 200, 50, 10, 10, 400, 40];

  it.each([
    // heights, scrollTop, viewport, margin -> start, end
    ['top of a long list', tens, 0, 50, 0, 0, 5],
    ['scrolled into it', tens, 200, 50, 0, 20, 25],
    ['margin on both sides', tens, 200, 50, 30, 17, 28],
    ['a row cut by the top edge is drawn', tens, 205, 50, 0, 20, 26],
    ['end of the list', tens, 950, 50, 0, 95, 100],
    ['scrolled past the end keeps the last row', tens, 5000, 50, 0, 99, 100],
    ['negative scroll (bounce) counts as the top', tens, -40, 50, 0, 0, 5],
    ['rows of different heights', mixed, 140, 100, 0, 2, 5],
    ['one tall row fills the viewport', mixed, 480, 100, 0, 8, 9],
    ['an empty viewport still draws a row', mixed, 0, 0, 0, 0, 1],
  ])('%s', (_name, heights, scrollTop, viewport, margin, start, end) => {
    const w = rowWindow(heights, scrollTop, viewport, margin);
    expect([w.start, w.end]).toEqual([start, end]);
    // The space left above and below is exactly the rows not drawn.
    expect(w.before).toBe(sum(heights.slice(0, start)));
    expect(w.after).toBe(sum(heights.slice(end)));
  });

  it('draws nothing for no rows', () => {
    expect(rowWindow([], 100, 500, 100)).toEqual({ start: 0, end: 0, before: 0, after: 0 });
  });

  it('covers the viewport at every scroll position', () => {
    // Rows from 5 to 300 pixels; every pixel row of the viewport lies on a drawn row.
    const heights = Array.from({ length: 400 }, (_, i) => 5 + ((i * 7919) % 296));
    const total = sum(heights);
    for (let scrollTop = 0; scrollTop < total; scrollTop += 37) {
      const w = rowWindow(heights, scrollTop, 700, 0);
      const drawnTop = w.before;
      const drawnBottom = total - w.after;
      expect(drawnTop).toBeLessThanOrEqual(scrollTop);
      expect(drawnBottom).toBeGreaterThanOrEqual(Math.min(total, scrollTop + 700));
    }
  });
});

describe('evenRowWindow', () => {
  it('draws the same window as the walk over rows of one height', () => {
    for (const [rowHeight, count, margin] of [
      [48, 300, 384],
      [48, 1, 384],
      [48, 0, 384],
      [10, 7, 0],
      [33, 50, 25],
    ]) {
      const heights = Array.from({ length: count }, () => rowHeight);
      for (let scrollTop = -60; scrollTop < rowHeight * count + 200; scrollTop += 7) {
        for (const viewport of [0, 20, 600]) {
          expect(evenRowWindow(rowHeight, count, scrollTop, viewport, margin), `${rowHeight}×${count} at ${scrollTop}+${viewport}`).toEqual(
            rowWindow(heights, scrollTop, viewport, margin),
          );
        }
      }
    }
  });
});

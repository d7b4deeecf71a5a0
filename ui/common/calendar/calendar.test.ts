import { describe, expect, it } from 'vitest';
import { monthWeeks, nextRange } from './calendarMath';
import { rangeButtonText } from './DateRangePicker';
import { ordinalDate, longDateTime, shortDateTime, shortDateNoPad } from './dateFormats';

const d = (y: number, m: number, day: number) => new Date(y, m - 1, day);

describe('monthWeeks', () => {
  it.each([
    // March 2025 starts on a Saturday and ends on a Monday: 6 weeks.
    [d(2025, 3, 1), d(2025, 2, 23), d(2025, 4, 5), 6],
    // February 2026 starts on a Sunday and ends on a Saturday: exactly 4 weeks.
    [d(2026, 2, 10), d(2026, 2, 1), d(2026, 2, 28), 4],
  ])('%s spans Sunday to Saturday', (month, first, last, weeks) => {
    const grid = monthWeeks(month);
    expect(grid).toHaveLength(weeks);
    expect(grid[0][0]).toEqual(first);
    expect(grid.at(-1)!.at(-1)).toEqual(last);
    expect(grid.flat().every((day, i) => day.getDay() === i % 7)).toBe(true);
  });
});

describe('nextRange', () => {
  const a = d(2025, 3, 5);
  it.each([
    ['first click starts', { from: null, to: null }, a, { from: a, to: null }, false],
    ['earlier day moves the start', { from: a, to: null }, d(2025, 3, 2), { from: d(2025, 3, 2), to: null }, false],
    ['same day ends a one-day range', { from: a, to: null }, a, { from: a, to: a }, true],
    ['later day ends', { from: a, to: null }, d(2025, 3, 9), { from: a, to: d(2025, 3, 9) }, true],
    ['complete range restarts', { from: a, to: d(2025, 3, 9) }, d(2025, 4, 1), { from: d(2025, 4, 1), to: null }, false],
  ])('%s', (_n, range, day, expected, done) => {
    expect(nextRange(range, day)).toEqual({ range: expected, done });
  });

  it('labels the button', () => {
    expect(rangeButtonText({ from: null, to: null })).toBe('Select date range');
    expect(rangeButtonText({ from: a, to: null })).toBe('Mar 05, 2025');
    expect(rangeButtonText({ from: a, to: d(2025, 3, 9) })).toBe('Mar 05, 2025 - Mar 09, 2025');
  });
});

it('formats dates in the forms the views show', () => {
  const t = new Date(2025, 2, 5, 15, 7);
  expect(ordinalDate(t)).toBe('March 5th, 2025');
  expect(longDateTime(t)).toBe('March 05, 2025 at 3:07 PM');
  expect(shortDateTime(t)).toBe('Mar 05, 2025 at 3:07 PM');
  expect(shortDateNoPad(t)).toBe('Mar 5, 2025');
});

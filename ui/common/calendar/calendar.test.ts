import { describe, expect, it } from 'vitest';
import { createElement } from 'react';
import { fireEvent, render } from '@testing-library/react';
import { Calendar } from './Calendar';
import { nextRange } from './calendarMath';
import { rangeButtonText } from './DateRangePicker';
import { ordinalDate, longDateTime, shortDateTime, shortDateNoPad } from './dateFormats';

const d = (y: number, m: number, day: number) => new Date(y, m - 1, day);

describe('month calendar', () => {
  const days = (root: HTMLElement) => [...root.querySelectorAll<HTMLButtonElement>('button[data-day]')];
  it.each([
    // March 2025 starts on a Saturday and ends on a Monday: 6 weeks.
    [d(2025, 3, 1), '2025-2-23', '2025-4-5', 42],
    // February 2026 starts on a Sunday and ends on a Saturday: exactly 4 weeks.
    [d(2026, 2, 10), '2026-2-1', '2026-2-28', 28],
  ])('%s shows whole Sunday-first weeks with the neighbouring days', (month, first, last, count) => {
    const { container, unmount } = render(createElement(Calendar, { month, onDayClick: () => {} }));
    const shown = days(container);
    expect(shown).toHaveLength(count);
    expect([shown[0].dataset.day, shown.at(-1)!.dataset.day]).toEqual([first, last]);
    expect([...container.querySelectorAll('th')].map((th) => th.textContent)).toEqual(['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa']);
    unmount();
  });

  it('marks the range ends, the days between and today; a click on a neighbouring day reports that day', () => {
    const today = new Date();
    const from = d(today.getFullYear(), today.getMonth() + 1, 1);
    const to = d(today.getFullYear(), today.getMonth() + 1, 3);
    const clicks: Date[] = [];
    const { container, unmount } = render(
      createElement(Calendar, { numberOfMonths: 2, month: from, range: { from, to }, onDayClick: (day: Date) => clicks.push(day) }),
    );
    const key = (x: Date) => `${x.getFullYear()}-${x.getMonth() + 1}-${x.getDate()}`;
    const button = (x: Date) => container.querySelector<HTMLButtonElement>(`button[data-day="${key(x)}"]`)!;
    expect(container.querySelectorAll('[role="grid"]')).toHaveLength(2);
    expect(button(from).className).toContain('bg-blue-600');
    expect(button(to).className).toContain('bg-blue-600');
    expect(button(d(from.getFullYear(), from.getMonth() + 1, 2)).className).toContain('bg-blue-100');
    expect(button(d(from.getFullYear(), from.getMonth() + 1, 4)).className).not.toMatch(/bg-blue-(100|600)/);
    expect(button(today).className).toContain('ring-1');
    const before = days(container)[0];
    fireEvent.click(before);
    expect(key(clicks[0])).toBe(before.dataset.day);
    expect(clicks[0].getHours()).toBe(0);
    unmount();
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

// Stamps at a time of day, midnight without one, and the picker's range.
import { describe, expect, test } from 'vitest';
import { dateTimeText } from '../../nodes/DateTimeNode';
import { monthsOffered, stampAt, timeOf, yearsOffered } from './dateStamp';

describe('date stamps', () => {
  test('14:30 shows the time; clearing the time stores local midnight and shows the date alone', () => {
    const day = new Date(2025, 2, 4);
    const withTime = stampAt(day, '14:30');
    expect(withTime).toBe(new Date(2025, 2, 4, 14, 30).toISOString());
    expect(dateTimeText(withTime)).toBe('Tue Mar 04 2025 14:30');
    expect(timeOf(withTime)).toBe('14:30');
    const midnight = stampAt(day, null);
    expect(midnight).toBe(new Date(2025, 2, 4).toISOString());
    expect(dateTimeText(midnight)).toBe('Tue Mar 04 2025');
    expect(timeOf(midnight)).toBeNull();
  });

  test('an unreadable value reads "Invalid Date"', () => {
    expect(dateTimeText('yesterday-ish')).toBe('Invalid Date');
  });

  test('the picker runs from January 1925 to August 2042', () => {
    expect([yearsOffered()[0], yearsOffered().at(-1)]).toEqual([1925, 2042]);
    expect(monthsOffered(2042).at(-1)).toBe(7);
    expect(monthsOffered(1925)).toHaveLength(12);
  });
});

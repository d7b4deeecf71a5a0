import { describe, expect, it } from 'vitest';
import { dayFieldValue, dayFromField } from './followUpDay';

describe('follow-up day conversion', () => {
  it('a picked day becomes 00:00 local time of that day and shows as the same day again', () => {
    const d = dayFromField('2025-03-05')!;
    expect([d.getFullYear(), d.getMonth(), d.getDate(), d.getHours(), d.getMinutes()]).toEqual([2025, 2, 5, 0, 0]);
    expect(dayFieldValue(d)).toBe('2025-03-05');
  });

  it('shows the local calendar day of a stored moment with a time of day', () => {
    expect(dayFieldValue(new Date(2025, 11, 31, 23, 59))).toBe('2025-12-31');
    expect(dayFieldValue(null)).toBe('');
  });

  it.each(['', '   ', '2025-02-30', '2025-13-01', 'March 5', '05/03/2025'])('%j gives no date', (text) => {
    expect(dayFromField(text)).toBeNull();
  });

  it('keeps years before 100 as they are', () => {
    expect(dayFromField('0050-06-01')!.getFullYear()).toBe(50);
  });
});

import { describe, expect, it } from 'vitest';
import { fromIsoText, toIsoText } from './dates';

describe('date texts', () => {
  it.each([
    ['2024-05-01T09:30:00.000Z'],
    ['1999-12-31T23:59:59.999Z'],
    ['2026-02-28T00:00:00.001Z'],
  ])('%s round trips to the millisecond', (text) => {
    const date = fromIsoText(text);
    expect(date.getTime()).toBe(Date.parse(text));
    expect(toIsoText(date)).toBe(text);
  });

  it('writes UTC whatever the moment was made from', () => {
    expect(toIsoText(new Date(Date.UTC(2024, 4, 1, 9, 30, 0, 7)))).toBe('2024-05-01T09:30:00.007Z');
  });

  it('refuses to write an invalid date', () => {
    expect(() => toIsoText(new Date('not a date'))).toThrow(RangeError);
  });
});

// The date picker's month grid and its keys: the chosen day has the focus,
// arrows move it (into the next month too), Enter chooses at the chosen time,
// Escape closes.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { DatePicker } from './DatePicker';

afterEach(() => cleanup());

const stamp = new Date(2025, 2, 4, 14, 30).toISOString();

function open(dateTime = stamp) {
  const anchor = document.createElement('span');
  document.body.append(anchor);
  const onChange = vi.fn();
  const onEscape = vi.fn();
  render(<DatePicker anchor={anchor} dateTime={dateTime} onChange={onChange} onClose={() => undefined} onEscape={onEscape} />);
  const picker = document.querySelector('.ve-date-picker') as HTMLElement;
  const days = () => [...picker.querySelectorAll<HTMLElement>('[data-day]')].map((d) => d.dataset.day);
  // The calendar names each day's cell by its date.
  const focused = () => document.activeElement?.closest<HTMLElement>('[data-day]')?.dataset.day;
  const press = (key: string) => act(() => void fireEvent.keyDown(document.activeElement!, { key }));
  return { picker, days, focused, press, onChange, onEscape };
}

describe('date picker', () => {
  test('March 2025 is shown in whole weeks from the Sunday before, with the stored day focused', async () => {
    const { days, focused } = open();
    expect(days()[0]).toBe('2025-02-23');
    expect(days().length % 7).toBe(0);
    expect(days().at(-1)).toBe('2025-04-05');
    await vi.waitFor(() => expect(focused()).toBe('2025-03-04'));
  });

  test.each([
    { keys: ['ArrowRight'], day: '2025-03-05', chosen: new Date(2025, 2, 5, 14, 30) },
    { keys: ['ArrowLeft', 'ArrowUp'], day: '2025-02-24', chosen: new Date(2025, 1, 24, 14, 30) },
    { keys: ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown'], day: '2025-04-01', chosen: new Date(2025, 3, 1, 14, 30) },
  ])('$keys then Enter chooses $day at the stamp’s time', async ({ keys, day, chosen }) => {
    const { picker, focused, press, onChange } = open();
    await vi.waitFor(() => expect(focused()).toBe('2025-03-04'));
    for (const key of keys) press(key);
    expect(focused()).toBe(day);
    // The drop-downs follow a move into another month.
    expect((picker.querySelector('select[aria-label="Month"]') as HTMLSelectElement).value).toBe(String(chosen.getMonth()));
    // A button takes Enter as a click.
    act(() => void fireEvent.click(document.activeElement!));
    expect(onChange).toHaveBeenLastCalledWith(chosen.toISOString());
  });

  test('Escape closes and nothing is chosen', async () => {
    const { focused, press, onChange, onEscape } = open();
    await vi.waitFor(() => expect(focused()).toBe('2025-03-04'));
    press('Escape');
    expect(onEscape).toHaveBeenCalledTimes(1);
    expect(onChange).not.toHaveBeenCalled();
  });
});

// Calendar arithmetic on local calendar days (always 00:00 local time).

export function startOfLocalDay(d: Date): Date {
  return new Date(d.getFullYear(), d.getMonth(), d.getDate());
}

export interface DayRange {
  from: Date | null;
  to: Date | null;
}

/**
 * A click in range mode. With no start or a complete range the click starts a
 * new range; with only a start, an earlier day moves the start and that day or
 * a later one ends the range (and closes the picker).
 */
export function nextRange(range: DayRange, day: Date): { range: DayRange; done: boolean } {
  const clicked = startOfLocalDay(day);
  if (!range.from || range.to) return { range: { from: clicked, to: null }, done: false };
  if (clicked.getTime() < range.from.getTime()) return { range: { from: clicked, to: null }, done: false };
  return { range: { from: range.from, to: clicked }, done: true };
}

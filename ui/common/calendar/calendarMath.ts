// Calendar arithmetic on local calendar days (always 00:00 local time).

export function startOfLocalDay(d: Date): Date {
  return new Date(d.getFullYear(), d.getMonth(), d.getDate());
}

export function sameLocalDay(a: Date | null | undefined, b: Date | null | undefined): boolean {
  return !!a && !!b && a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

export function firstOfMonth(d: Date): Date {
  return new Date(d.getFullYear(), d.getMonth(), 1);
}

export function addMonths(month: Date, n: number): Date {
  return new Date(month.getFullYear(), month.getMonth() + n, 1);
}

/** Weeks from the Sunday on or before the 1st to the Saturday on or after the last day. */
export function monthWeeks(month: Date): Date[][] {
  const first = firstOfMonth(month);
  const last = new Date(first.getFullYear(), first.getMonth() + 1, 0);
  const start = new Date(first.getFullYear(), first.getMonth(), 1 - first.getDay());
  const end = new Date(last.getFullYear(), last.getMonth(), last.getDate() + (6 - last.getDay()));
  const weeks: Date[][] = [];
  for (let d = start; d <= end; ) {
    const week: Date[] = [];
    for (let i = 0; i < 7; i++) {
      week.push(d);
      d = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1);
    }
    weeks.push(week);
  }
  return weeks;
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

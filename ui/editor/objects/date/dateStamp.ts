// Date stamp values: a picked day at a chosen time, stored as an instant in
// UTC; the picker's months run from January 1925 to August 2042.

export const FIRST_MONTH = new Date(1925, 0, 1);
export const LAST_MONTH = new Date(2042, 7, 1);

/** The instant for a local day at "HH:MM" (midnight when no time is given). */
export function stampAt(day: Date, time: string | null): string {
  const match = time ? /^(\d{1,2}):(\d{2})$/.exec(time) : null;
  const hours = match ? Math.min(23, Number(match[1])) : 0;
  const minutes = match ? Math.min(59, Number(match[2])) : 0;
  return new Date(day.getFullYear(), day.getMonth(), day.getDate(), hours, minutes).toISOString();
}

/** "HH:MM" of a stored instant in local time, or null at midnight or when unreadable. */
export function timeOf(iso: string): string | null {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime()) || (d.getHours() === 0 && d.getMinutes() === 0)) return null;
  return `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
}

export function localTimeZoneName(): string {
  return Intl.DateTimeFormat().resolvedOptions().timeZone || 'Local time';
}

export function yearsOffered(): number[] {
  const years: number[] = [];
  for (let y = FIRST_MONTH.getFullYear(); y <= LAST_MONTH.getFullYear(); y++) years.push(y);
  return years;
}

/** Months of a year that the picker offers (0-based). */
export function monthsOffered(year: number): number[] {
  const last = year === LAST_MONTH.getFullYear() ? LAST_MONTH.getMonth() : 11;
  return Array.from({ length: last + 1 }, (_, m) => m);
}

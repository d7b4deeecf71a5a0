// The follow-up date dialog works on calendar days: the date field holds
// "yyyy-mm-dd" of the local day, and a picked day is stored as 00:00 local time.

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/** The local calendar day of a moment, as the date field's value; "" for none. */
export function dayFieldValue(date: Date | null | undefined): string {
  if (!date || Number.isNaN(date.getTime())) return '';
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** 00:00 local time of the field's day; none for an empty or unreadable field. */
export function dayFromField(value: string): Date | null {
  const m = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(value.trim());
  if (!m) return null;
  const year = Number(m[1]);
  const month = Number(m[2]) - 1;
  const day = Number(m[3]);
  const date = new Date(year, month, day);
  // new Date(y, m, d) maps years 0-99 to 1900-1999; set the year explicitly.
  date.setFullYear(year, month, day);
  if (date.getFullYear() !== year || date.getMonth() !== month || date.getDate() !== day) return null;
  return date;
}

// Points in time travel as ISO 8601 UTC texts with milliseconds
// ("2024-05-01T09:30:00.000Z"): text order is then time order, which the
// reads rely on when they sort by the stored text.

/** Throws a RangeError for an invalid date rather than storing garbage. */
export function toIsoText(date: Date): string {
  return date.toISOString();
}

export function fromIsoText(text: string): Date {
  return new Date(text);
}

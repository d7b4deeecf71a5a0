// Texts of a search result's footer and headings.

/** "on-hold" -> "On Hold": the first "-" becomes a space, each word capitalised. */
export function statusText(status: string): string {
  return capitalWords(status.replace('-', ' '));
}

/** "high" -> "High Priority". */
export function priorityText(priority: string): string {
  return capitalWords(`${priority} priority`);
}

function capitalWords(text: string): string {
  return text
    .split(' ')
    .map((w) => (w ? w[0].toUpperCase() + w.slice(1) : w))
    .join(' ');
}

export const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

/** Branch groups in the order each branch first occurs in the ranked results. */
export function groupByFirstOccurrence<T>(items: readonly T[], key: (item: T) => string): { key: string; items: T[] }[] {
  const groups = new Map<string, T[]>();
  for (const item of items) {
    const k = key(item);
    const list = groups.get(k);
    if (list) list.push(item);
    else groups.set(k, [item]);
  }
  return [...groups].map(([k, list]) => ({ key: k, items: list }));
}

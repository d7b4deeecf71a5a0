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

/**
 * Ranked results grouped by their branch as one list of rows: each group's
 * head, then its results in ranked order; the groups in the order in which
 * their branch first occurs. A row holds a rank, or for a head -1 - its group.
 */
export function groupRows<K>(count: number, keyAt: (rank: number) => K): { rows: Int32Array; groups: { key: K; count: number }[] } {
  const groupOfKey = new Map<K, number>();
  const groups: { key: K; count: number }[] = [];
  const groupOfRank = new Int32Array(count);
  for (let rank = 0; rank < count; rank++) {
    const key = keyAt(rank);
    let g = groupOfKey.get(key);
    if (g === undefined) {
      g = groups.length;
      groupOfKey.set(key, g);
      groups.push({ key, count: 0 });
    }
    groups[g].count++;
    groupOfRank[rank] = g;
  }
  const rows = new Int32Array(count + groups.length);
  const next = new Int32Array(groups.length);
  let offset = 0;
  groups.forEach((group, g) => {
    rows[offset] = -1 - g;
    next[g] = offset + 1;
    offset += 1 + group.count;
  });
  for (let rank = 0; rank < count; rank++) rows[next[groupOfRank[rank]]++] = rank;
  return { rows, groups };
}

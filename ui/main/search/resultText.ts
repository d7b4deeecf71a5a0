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
 * their branch first occurs. `keyAt` gives the branch of a rank as a number
 * below `keys` (its position in the branch list), so a list of thousands of
 * results is grouped without a map lookup per result. A row holds a rank, or
 * for a head -1 - its group; each group knows its first rank.
 */
export function groupRows(count: number, keyAt: (rank: number) => number, keys: number): { rows: Int32Array; groups: { key: number; first: number; count: number }[] } {
  const groupOfKey = new Int32Array(keys).fill(-1);
  const groups: { key: number; first: number; count: number }[] = [];
  const groupOfRank = new Int32Array(count);
  for (let rank = 0; rank < count; rank++) {
    const key = keyAt(rank);
    let g = groupOfKey[key];
    if (g < 0) {
      g = groups.length;
      groupOfKey[key] = g;
      groups.push({ key, first: rank, count: 0 });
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

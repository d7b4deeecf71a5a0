// The search field's small language: #tag @branch type: status: priority:
// from: to: and free text, which is searched as one phrase.

export interface ParsedQuery {
  tags: string[];
  clients: string[];
  types: string[];
  statuses: string[];
  priorities: string[];
  dateFrom: Date | null;
  dateTo: Date | null;
  textQuery: string;
}

const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const DAY_TIME = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})?$/;

/** "2025-03-05" is 00:00 UTC of that day; a day with a time is also read (local time without a zone). */
export function parseQueryDate(text: string): Date | null {
  const day = DAY.exec(text);
  if (day) {
    const [y, m, d] = [Number(day[1]), Number(day[2]), Number(day[3])];
    const date = new Date(Date.UTC(y, m - 1, d));
    return date.getUTCMonth() === m - 1 && date.getUTCDate() === d ? date : null;
  }
  if (DAY_TIME.test(text)) {
    const date = new Date(text);
    return Number.isNaN(date.getTime()) ? null : date;
  }
  return null;
}

const LISTS: [string, 'tags' | 'clients' | 'types' | 'statuses' | 'priorities'][] = [
  ['#', 'tags'],
  ['@', 'clients'],
  ['type:', 'types'],
  ['status:', 'statuses'],
  ['priority:', 'priorities'],
];

export function parseSearchQuery(text: string): ParsedQuery {
  const q: ParsedQuery = { tags: [], clients: [], types: [], statuses: [], priorities: [], dateFrom: null, dateTo: null, textQuery: '' };
  const words: string[] = [];
  for (const word of text.split(/\s+/)) {
    if (!word) continue;
    const list = LISTS.find(([prefix]) => word.startsWith(prefix));
    if (list) {
      q[list[1]].push(word.slice(list[0].length).toLowerCase());
    } else if (word.startsWith('from:')) {
      q.dateFrom = parseQueryDate(word.slice(5)) ?? q.dateFrom;
    } else if (word.startsWith('to:')) {
      q.dateTo = parseQueryDate(word.slice(3)) ?? q.dateTo;
    } else {
      words.push(word);
    }
  }
  q.textQuery = words.join(' ').toLowerCase();
  return q;
}

// Suggestions for the last word of the search text.
import type { Branch, LeafType, Tag } from '@store/records';

export type SuggestionKind = 'command' | 'tag' | 'client' | 'type' | 'status' | 'priority';

export interface SearchSuggestion {
  type: SuggestionKind;
  value: string;
  display: string;
  description: string;
}

const COMMANDS: SearchSuggestion[] = [
  { type: 'command', value: '#', display: '#tag', description: 'Search by tag' },
  { type: 'command', value: '@', display: '@client', description: 'Search by client' },
  { type: 'command', value: 'type:', display: 'type:', description: 'Filter by type' },
  { type: 'command', value: 'status:', display: 'status:', description: 'Filter by status' },
  { type: 'command', value: 'priority:', display: 'priority:', description: 'Filter by priority' },
  { type: 'command', value: 'from:', display: 'from:YYYY-MM-DD', description: 'Date from' },
  { type: 'command', value: 'to:', display: 'to:YYYY-MM-DD', description: 'Date to' },
];

const STATUS_WORDS = ['todo', 'in-progress', 'done', 'backlog', 'on-hold'];
const PRIORITY_WORDS = ['none', 'low', 'medium', 'high'];

/** The part after the last run of white space. */
export function lastWord(text: string): string {
  const m = /\S*$/.exec(text);
  return m ? m[0] : '';
}

function utcDay(now: Date): string {
  return now.toISOString().slice(0, 10);
}

interface Sources {
  branches: readonly Branch[];
  allTags: readonly Tag[];
  leafTypes: readonly LeafType[];
  now?: Date;
}

export function searchSuggestions(text: string, { branches, allTags, leafTypes, now = new Date() }: Sources): SearchSuggestion[] {
  const word = lastWord(text).toLowerCase();
  if (!word) return COMMANDS;
  const named = (type: SuggestionKind, prefix: string, names: string[], description: string) => {
    const rest = word.slice(prefix.length);
    return names
      .filter((n) => n.toLowerCase().includes(rest))
      .map((n) => ({ type, value: prefix + n, display: prefix + n, description }));
  };
  if (word.startsWith('#')) return named('tag', '#', allTags.map((t) => t.name), 'Tag');
  if (word.startsWith('@')) return named('client', '@', branches.map((b) => b.name), 'Client');
  if (word.startsWith('type:')) return named('type', 'type:', leafTypes.map((t) => t.name), 'Leaf type');
  if (word.startsWith('status:')) return named('status', 'status:', STATUS_WORDS, 'Status');
  if (word.startsWith('priority:')) return named('priority', 'priority:', PRIORITY_WORDS, 'Priority');
  for (const prefix of ['from:', 'to:']) {
    if (word.startsWith(prefix)) {
      const value = prefix + utcDay(now);
      return [{ type: 'command', value, display: value, description: 'Today' }];
    }
  }
  return [];
}

/** Replaces the last word by the suggestion; a space follows unless the value ends in ":". */
export function applySuggestion(text: string, s: SearchSuggestion): string {
  const base = text.slice(0, text.length - lastWord(text).length);
  return base + s.value + (s.value.endsWith(':') ? '' : ' ');
}

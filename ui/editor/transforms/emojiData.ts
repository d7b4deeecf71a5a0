// The bundled emoji data set (names and tags), loaded on first use so it stays
// out of the editor's first chunk.
export interface EmojiEntry {
  emoji: string;
  /** Short names first (as typed between colons), then the label with underscores. */
  names: string[];
  tags: string[];
}

let entries: EmojiEntry[] | null = null;
let byName: Map<string, string> | null = null;
let loading: Promise<EmojiEntry[]> | null = null;

interface CompactEmoji {
  hexcode: string;
  label: string;
  unicode: string;
  tags?: string[];
}

export function loadEmojiData(): Promise<EmojiEntry[]> {
  loading ??= Promise.all([
    import('emojibase-data/en/compact.json'),
    import('emojibase-data/en/shortcodes/github.json'),
  ]).then(([compact, github]) => {
    const codes = (github.default ?? github) as Record<string, string | string[]>;
    const list = ((compact.default ?? compact) as CompactEmoji[]).map((e) => {
      const short = codes[e.hexcode];
      const names = [...(short === undefined ? [] : Array.isArray(short) ? short : [short])];
      const label = e.label.toLowerCase().replace(/[^a-z0-9]+/g, '_').replace(/^_|_$/g, '');
      if (!names.includes(label)) names.push(label);
      return { emoji: e.unicode, names, tags: e.tags ?? [] };
    });
    entries = list;
    byName = new Map();
    for (const e of list) for (const n of e.names) if (!byName.has(n)) byName.set(n, e.emoji);
    return list;
  });
  return loading;
}

/** The emoji for a typed name, once the data set has loaded (null before). */
export function emojiForName(name: string): string | null {
  return byName?.get(name) ?? null;
}

/** At most `limit` emoji with a name or tag containing `query`, ignoring case. */
export function searchEmoji(list: EmojiEntry[], query: string, limit = 10): EmojiEntry[] {
  const q = query.toLowerCase();
  const found: EmojiEntry[] = [];
  for (const e of list) {
    if (e.names.some((n) => n.includes(q)) || e.tags.some((t) => t.includes(q))) {
      found.push(e);
      if (found.length === limit) break;
    }
  }
  return found;
}

export const loadedEmojiData = () => entries;

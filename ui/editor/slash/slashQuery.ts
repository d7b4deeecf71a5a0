// When typed text opens the slash menu, and which table sizes a query asks for.
// Pure so the rules can be checked on their own.

// ASCII punctuation that ends a slash query (plus the at sign and double quote).
const FORBIDDEN = String.raw`.,+*?$|#{}()^\-\[\]\\/!%'~=<>_:;@"`;
export const MAX_SLASH_QUERY = 75;

const TRIGGER = new RegExp(String.raw`(^|\s|\()(/([^${FORBIDDEN}]{0,${MAX_SLASH_QUERY}}))$`);

export interface SlashMatch {
  /** Offset of the "/" in the text given. */
  leadOffset: number;
  /** The query after the "/". */
  matchingString: string;
  /** "/" and the query: what running a command removes. */
  replaceableString: string;
}

/** The open slash query at the end of `textBeforeCaret`, or null. */
export function matchSlashQuery(textBeforeCaret: string): SlashMatch | null {
  const m = TRIGGER.exec(textBeforeCaret);
  if (!m) return null;
  return {
    leadOffset: m.index + m[1].length,
    matchingString: m[3],
    replaceableString: m[2],
  };
}

export interface TableSize {
  rows: number;
  columns: number;
}

/** "3x4" gives one size, "7" gives 7x1 to 7x10; anything else none. */
export function tableSizesFor(query: string): TableSize[] {
  const m = /^(\d{1,2})(?:x(\d{1,2}))?$/i.exec(query.trim());
  if (!m) return [];
  const rows = Number(m[1]);
  if (rows < 1) return [];
  if (m[2] !== undefined) {
    const columns = Number(m[2]);
    return columns >= 1 ? [{ rows, columns }] : [];
  }
  return Array.from({ length: 10 }, (_, i) => ({ rows, columns: i + 1 }));
}

export const tableEntryTitle = ({ rows, columns }: TableSize) => `${rows}x${columns} Table`;

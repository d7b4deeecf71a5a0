// What a search learnt about its text in each leaf, kept to rule out work
// on the next keystrokes. A leaf that lacks "bud" cannot contain "budget",
// so while the user types (or deletes back to a text searched before) most
// leafs are ruled out without reading their texts again; and when the new
// text extends the last one, it can only start where the last one was found
// or later, most often right there.

/** Per leaf of an index: not looked at (filtered out), missing, or found. */
export const UNSEEN = 0;
export const MISSING = 1;
export const FOUND = 2;

export interface TextScan {
  text: string;
  /** UNSEEN, MISSING or FOUND for each leaf of the index. */
  state: Uint8Array;
  /**
   * For each text slot of a FOUND leaf, where the text first stands or a
   * place before it (-1: not there); the first `sure` characters of the
   * text are known to stand there.
   */
  at: Int32Array;
  /** How many characters of the text are known to stand at each position of `at`. */
  sure: number;
  /** The leafs looked at (those that passed the query's other tests), by identity. */
  over: Int32Array;
  /** The FOUND leafs, in order. */
  hits: Int32Array;
}

export interface TextScans {
  /** Recent texts, oldest first; only their states are kept. */
  byText: Map<string, Uint8Array>;
  /** The last scan, with its positions. */
  last: TextScan | null;
}

const KEEP = 64;

/** The states of the longest recent text inside `text`: its misses are misses of `text` too. */
export function knownMisses(scans: TextScans, text: string): Uint8Array | null {
  let best: string | null = null;
  for (const t of scans.byText.keys()) if (text.includes(t) && (best === null || t.length > best.length)) best = t;
  return best === null ? null : scans.byText.get(best)!;
}

/** The last scan when `text` extends its text (or equals it): its positions are where to look from. */
export function extendedScan(scans: TextScans, text: string): TextScan | null {
  return scans.last && text.startsWith(scans.last.text) ? scans.last : null;
}

/** Keeps a finished scan as the last one and its states among the recent texts. */
export function rememberScan(scans: TextScans, scan: TextScan): void {
  scans.byText.delete(scan.text);
  scans.byText.set(scan.text, scan.state);
  if (scans.byText.size > KEEP) scans.byText.delete(scans.byText.keys().next().value!);
  scans.last = scan;
}

/**
 * First position of `text` in `hay`, where `previous` is the first position
 * of a text that `text` extends, or a place before it (-1: not there, so
 * neither is `text`). The first `knownLength` characters of `text` are
 * known to stand there, so only the others are compared before looking
 * further on.
 */
export function findFrom(hay: string, text: string, previous: number, knownLength: number): number {
  if (previous < 0) return -1;
  let k = knownLength;
  while (k < text.length && hay.charCodeAt(previous + k) === text.charCodeAt(k)) k++;
  return k === text.length ? previous : hay.indexOf(text, previous + 1);
}

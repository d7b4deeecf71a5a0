// The search of the current query, computed once per change of its inputs
// and shared by the results panel and the sidebar's counts.
import { useDeferredValue, useEffect, useMemo, useSyncExternalStore } from 'react';
import type { Branch, LeafType } from '@store/records';
import { useWorkspace } from '../state/workspace';
import { parseSearchQuery, type ParsedQuery } from './parseSearchQuery';
import { rankLeafs, RankedHits } from './searchLeafs';
import { plainTextCacheSize, prunePlainTextCache } from './plainTextCache';
import { noteTextsVersion, refreshNoteTexts, subscribeNoteTexts } from './noteTextIndex';

export interface SearchRun {
  /** The text searched. */
  text: string;
  query: ParsedQuery;
  results: RankedHits;
}

const EMPTY: SearchRun = { text: '', query: parseSearchQuery(''), results: RankedHits.none };

let last: { text: string; branches: readonly Branch[]; leafTypes: readonly LeafType[]; texts: number; run: SearchRun } | null = null;

/** How long the last search took, to choose whether the next one runs with the keystroke (see useSearchRun). */
let lastDuration = Infinity;

/**
 * A blank query gives no results. The same inputs give the same (cached)
 * run; a text that reads as the same query (a space typed after a word)
 * gives the same results.
 */
export function runSearch(text: string, branches: readonly Branch[], leafTypes: readonly LeafType[]): SearchRun {
  if (!text.trim()) {
    // The next query starts from nothing it could build on.
    lastDuration = Infinity;
    return EMPTY;
  }
  const texts = noteTextsVersion();
  const same = last !== null && last.branches === branches && last.leafTypes === leafTypes && last.texts === texts;
  if (same && last!.text === text) return last!.run;
  if (last && last.branches !== branches) forgetDeletedLeafs(branches);
  const start = performance.now();
  const query = parseSearchQuery(text);
  const reuse = same && sameQuery(query, last!.run.query);
  const run = { text, query, results: reuse ? last!.run.results : rankLeafs(branches, query, leafTypes) };
  // Read by bench/search_keystroke.mjs; a user-timing entry costs next to nothing.
  const took = performance.measure('vantrel-search', { start }).duration;
  if (!reuse) lastDuration = took;
  last = { text, branches, leafTypes, texts, run };
  return run;
}

function sameQuery(a: ParsedQuery, b: ParsedQuery): boolean {
  const sameList = (x: string[], y: string[]) => x.length === y.length && x.every((v, i) => v === y[i]);
  return (
    a.textQuery === b.textQuery &&
    sameList(a.tags, b.tags) &&
    sameList(a.clients, b.clients) &&
    sameList(a.types, b.types) &&
    sameList(a.statuses, b.statuses) &&
    sameList(a.priorities, b.priorities) &&
    a.dateFrom?.getTime() === b.dateFrom?.getTime() &&
    a.dateTo?.getTime() === b.dateTo?.getTime()
  );
}

/**
 * A search that took at most this long runs in the keystroke's own render,
 * so its results are drawn in the frame that shows the typed character.
 */
const QUICK_MS = 4;

/** Whether searching `text` will likely be quick: it types on after a quick search of the same leafs. */
function quickNext(text: string, branches: readonly Branch[]): boolean {
  return last !== null && lastDuration <= QUICK_MS && last.branches === branches && text.startsWith(last.text);
}

/** Keeps the plain-text cache from growing with leafs deleted since it was filled. */
function forgetDeletedLeafs(branches: readonly Branch[]): void {
  let count = 0;
  for (const b of branches) count += b.leafs.length;
  if (plainTextCacheSize() <= count + 256) return;
  prunePlainTextCache(new Set(branches.flatMap((b) => b.leafs.map((l) => l.id))));
}

/**
 * The branches whose leafs' extracts were last brought up to date. Leafs
 * change only with a new branches list, so opening the search again over
 * the same list has nothing to look at (that look goes over every leaf).
 */
let refreshedFor: readonly Branch[] | null = null;

/**
 * The search of the typed query. A slow one (the first letters of a query
 * over a large workspace) follows one render behind the field, so the typed
 * character is drawn before the search over every leaf runs; while the
 * searches are quick, each runs with its keystroke.
 */
export function useSearchRun(): SearchRun {
  const typed = useWorkspace((s) => s.searchQuery);
  const deferred = useDeferredValue(typed);
  const branches = useWorkspace((s) => s.branches);
  // Decided once per typed text: a render that ran the search again with the
  // other text would search twice for one keystroke.
  const quick = useMemo(() => quickNext(typed, branches), [typed, branches]);
  // When the panel opens there are no earlier results to show meanwhile
  // (the blank text's would read "No results found"): the first search runs
  // with its keystroke.
  const text = quick || !deferred.trim() ? typed : deferred;
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const texts = useSyncExternalStore(subscribeNoteTexts, noteTextsVersion);
  const searching = !!text.trim();
  // The notes extracts come from the database when a search first needs
  // them, and again for leafs changed since; the search then runs again.
  useEffect(() => {
    if (!searching || branches === refreshedFor) return;
    refreshNoteTexts(branches.flatMap((b) => b.leafs)).then(
      () => {
        refreshedFor = branches;
      },
      (error: unknown) => console.error('Failed to read the notes for the search:', error),
    );
  }, [searching, branches]);
  // `texts` is the extracts' version: when it moves, the search runs again.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  return useMemo(() => runSearch(text, branches, leafTypes), [text, branches, leafTypes, texts]);
}


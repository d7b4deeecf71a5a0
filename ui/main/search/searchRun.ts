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
  query: ParsedQuery;
  results: RankedHits;
}

const EMPTY: SearchRun = { query: parseSearchQuery(''), results: RankedHits.none };

let last: { text: string; branches: readonly Branch[]; leafTypes: readonly LeafType[]; texts: number; run: SearchRun } | null = null;

/** A blank query gives no results. The same inputs give the same (cached) run. */
export function runSearch(text: string, branches: readonly Branch[], leafTypes: readonly LeafType[]): SearchRun {
  if (!text.trim()) return EMPTY;
  const texts = noteTextsVersion();
  if (last && last.text === text && last.branches === branches && last.leafTypes === leafTypes && last.texts === texts)
    return last.run;
  if (last && last.branches !== branches) forgetDeletedLeafs(branches);
  const start = performance.now();
  const query = parseSearchQuery(text);
  const run = { query, results: rankLeafs(branches, query, leafTypes) };
  // Read by bench/search_keystroke.mjs; a user-timing entry costs next to nothing.
  performance.measure('vantrel-search', { start });
  last = { text, branches, leafTypes, texts, run };
  return run;
}

/**
 * Follows the query one render behind the field, so a typed character is
 * drawn before the search over every leaf runs.
 */
/** Keeps the plain-text cache from growing with leafs deleted since it was filled. */
function forgetDeletedLeafs(branches: readonly Branch[]): void {
  let count = 0;
  for (const b of branches) count += b.leafs.length;
  if (plainTextCacheSize() <= count + 256) return;
  prunePlainTextCache(new Set(branches.flatMap((b) => b.leafs.map((l) => l.id))));
}

export function useSearchRun(): SearchRun {
  const text = useDeferredValue(useWorkspace((s) => s.searchQuery));
  const branches = useWorkspace((s) => s.branches);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const texts = useSyncExternalStore(subscribeNoteTexts, noteTextsVersion);
  const searching = !!text.trim();
  // The notes extracts come from the database when a search first needs
  // them, and again for leafs changed since; the search then runs again.
  useEffect(() => {
    if (!searching) return;
    refreshNoteTexts(branches.flatMap((b) => b.leafs)).catch((error: unknown) =>
      console.error('Failed to read the notes for the search:', error),
    );
  }, [searching, branches]);
  // `texts` is the extracts' version: when it moves, the search runs again.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  return useMemo(() => runSearch(text, branches, leafTypes), [text, branches, leafTypes, texts]);
}


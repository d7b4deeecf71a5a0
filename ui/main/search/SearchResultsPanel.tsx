// Ranked matches grouped by branch, over a dimmed window that stays usable:
// the dimming lets the pointer through to the sidebar and its search field.
import { memo, useCallback, useLayoutEffect, useMemo } from 'react';
import { FileText, X } from 'lucide-react';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { useSearchRun, type SearchRun } from './searchRun';
import { SearchResultItem } from './SearchResultItem';
import { openSearchResult } from './openSearchResult';
import { noteText } from './noteTextIndex';
import { groupRows, plural } from './resultText';
import { TITLE_BAR_HEIGHT_VARIABLE } from '../frame/titleBarArea';
import type { RankedHits, SearchResult } from './rankedHits';
import type { LeafType } from '@store/records';
import { useRowWindow } from '@common/windowing/useRowWindow';

/** The panel and its dimming start below the window's own title bar (native window only). */
const BELOW_TITLE_BAR = { top: `var(${TITLE_BAR_HEIGHT_VARIABLE}, 0px)` };

/** Padding of the scrolled list above its first row (p-4). */
const LIST_TOP = 16;

function usePublishResults(run: SearchRun, text: string, blank: boolean) {
  const { results } = run;
  // The sidebar reads the per-branch counts from the workspace; published
  // before the browser draws, so the counts and the results show together.
  useLayoutEffect(() => {
    setWorkspace({
      searchResults: results,
      showSearchResults: !blank,
    });
  }, [results, blank]);
  // Read by bench/search_keystroke.mjs: the results of the typed text are in
  // the page from here on (not those of an earlier text, shown meanwhile).
  const current = run.text === text;
  useLayoutEffect(() => {
    if (!blank && current) performance.mark('vantrel-search-drawn');
  }, [run, blank, current]);
}

export function SearchResultsPanel() {
  const text = useWorkspace((s) => s.searchQuery);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const run = useSearchRun();
  const { query, results } = run;
  const blank = !text.trim();
  usePublishResults(run, text, blank);

  if (blank) return null;
  const close = () => setWorkspace({ searchQuery: '' });

  return (
    <>
      <div className="pointer-events-none fixed inset-0 z-30 bg-black/20" style={BELOW_TITLE_BAR} aria-hidden />
      <section
        data-testid="search-results"
        style={BELOW_TITLE_BAR}
        className="fixed inset-y-0 right-0 z-40 flex w-full flex-col border-l border-gray-200 bg-gray-50 shadow-2xl md:w-2/3 lg:w-1/2 dark:border-gray-700 dark:bg-gray-900"
      >
        <header className="flex items-start justify-between border-b border-gray-200 bg-white px-5 py-4 dark:border-gray-700 dark:bg-gray-800">
          <div>
            <h2 className="text-lg font-semibold text-gray-900 dark:text-gray-100">Search Results</h2>
            <p className="text-sm text-gray-500 dark:text-gray-400">{`${plural(results.length, 'result', 'results')} found`}</p>
          </div>
          <button type="button" aria-label="Close search results" className="rounded p-1 text-gray-500 hover:bg-gray-100 dark:hover:bg-gray-700" onClick={close}>
            <X size={18} />
          </button>
        </header>
        {results.length === 0 ? (
          <div className="flex-1 overflow-y-auto p-4">
            <div className="flex flex-col items-center gap-2 py-16 text-center">
              <FileText size={48} className="text-gray-300 dark:text-gray-600" />
              <div className="font-medium text-gray-800 dark:text-gray-100">No results found</div>
              <div className="text-sm text-gray-500 dark:text-gray-400">Try adjusting your search query or use filters like #tag, @client, or type:bug</div>
            </div>
          </div>
        ) : (
          <ResultList results={results} textQuery={query.textQuery} leafTypes={leafTypes} />
        )}
      </section>
    </>
  );
}

const openResult = (res: SearchResult) => openSearchResult(res.client.id, res.item);

/**
 * The ranked results grouped by branch. Only the rows near the viewport are
 * drawn (a query can match thousands of leafs), the rest is empty space of
 * their height. Typing redraws the field alone; the list follows when the
 * deferred search has run.
 */
const ResultList = memo(function ResultList({ results, textQuery, leafTypes }: { results: RankedHits; textQuery: string; leafTypes: readonly LeafType[] }) {
  const { rows, groups } = useMemo(() => groupRows(results.length, (rank) => results.branchIndexAt(rank), results.branchCount), [results]);
  const lastInGroup = useCallback((row: number) => row + 1 === rows.length || rows[row + 1] < 0, [rows]);
  const branchOfHead = useCallback((row: number) => results.branchAt(groups[-1 - rows[row]].first), [rows, groups, results]);
  const keyOf = useCallback((row: number) => (rows[row] < 0 ? `branch:${branchOfHead(row).id}` : results.at(rows[row]).item.id), [rows, branchOfHead, results]);
  // A little under the height a row is drawn with, so the viewport is always filled.
  const estimate = useCallback(
    (row: number) => {
      const rank = rows[row];
      if (rank < 0) return 28;
      const comments = Math.min(2, results.commentMatchesAt(rank));
      return 70 + (results.notesMatchAt(rank) ? 22 : 0) + comments * 22 + (lastInGroup(row) ? 12 : 0);
    },
    [rows, results, lastInGroup],
  );
  // When the list opens, the cards in view are drawn with the keystroke and
  // those beyond it a frame later. Later keystrokes keep the cards already
  // drawn beyond the view: drawing them again from nothing costs more.
  const { scrollRef, onScroll, measureRef, window: shown } = useRowWindow(rows.length, keyOf, estimate, LIST_TOP, true);
  const drawn: number[] = [];
  for (let row = shown.start; row < shown.end; row++) drawn.push(row);
  return (
    <div ref={scrollRef} onScroll={onScroll} className="flex-1 overflow-y-auto p-4" data-testid="search-result-list">
      <div style={{ paddingTop: shown.before, paddingBottom: shown.after }}>
        {drawn.map((row) => {
          const key = keyOf(row);
          if (rows[row] < 0) {
            const group = groups[-1 - rows[row]];
            return (
              <div key={key} ref={measureRef} data-row-key={key} className="pb-2">
                <div className="flex items-center gap-2 text-sm font-medium text-gray-700 dark:text-gray-200">
                  <span className="h-2 w-2 rounded-full bg-blue-500" />
                  {branchOfHead(row).name}
                  <span className="text-gray-500 dark:text-gray-400">{`(${plural(group.count, 'item', 'items')})`}</span>
                </div>
              </div>
            );
          }
          const result = results.at(rows[row]);
          return (
            <div key={key} ref={measureRef} data-row-key={key} className={lastInGroup(row) ? 'pb-5' : 'pb-2'}>
              <SearchResultItem result={result} notes={noteText(result.item)} textQuery={textQuery} leafTypes={leafTypes} onOpen={openResult} />
            </div>
          );
        })}
      </div>
    </div>
  );
});

// Ranked matches grouped by branch, over a dimmed window that stays usable:
// the dimming lets the pointer through to the sidebar and its search field.
import { useEffect, useMemo, useRef, useState } from 'react';
import { FileText, X } from 'lucide-react';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { useSearchRun } from './searchRun';
import { SearchResultItem } from './SearchResultItem';
import { openSearchResult } from './openSearchResult';
import { groupByFirstOccurrence, plural } from './resultText';
import type { SearchResult } from './searchLeafs';

/** Results are drawn a page at a time as the list scrolls; the counts are always complete. */
const PAGE = 60;

function usePublishResults(results: SearchResult[], blank: boolean) {
  // The sidebar reads the per-branch counts from the workspace.
  useEffect(() => {
    setWorkspace({
      searchResults: results,
      showSearchResults: !blank,
    });
  }, [results, blank]);
}

export function SearchResultsPanel() {
  const text = useWorkspace((s) => s.searchQuery);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const { query, results } = useSearchRun();
  const blank = !text.trim();
  usePublishResults(results, blank);

  const [shown, setShown] = useState(PAGE);
  useEffect(() => setShown(PAGE), [results]);
  const sentinel = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const el = sentinel.current;
    if (!el || shown >= results.length) return;
    const io = new IntersectionObserver((entries) => {
      if (entries.some((e) => e.isIntersecting)) setShown((n) => n + PAGE);
    });
    io.observe(el);
    return () => io.disconnect();
  }, [shown, results.length]);

  const allGroups = useMemo(() => groupByFirstOccurrence(results, (r) => r.client.id), [results]);
  // Cut after `shown` results in drawing order, so scrolling only appends.
  const groups = useMemo(() => {
    let left = shown;
    const out: typeof allGroups = [];
    for (const g of allGroups) {
      if (left <= 0) break;
      out.push({ key: g.key, items: g.items.slice(0, left) });
      left -= g.items.length;
    }
    return out;
  }, [allGroups, shown]);
  const totals = useMemo(() => new Map(allGroups.map((g) => [g.key, g.items.length])), [allGroups]);

  if (blank) return null;
  const close = () => setWorkspace({ searchQuery: '' });

  return (
    <>
      <div className="pointer-events-none fixed inset-0 z-30 bg-black/20" aria-hidden />
      <section
        data-testid="search-results"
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
        <div className="flex-1 overflow-y-auto p-4">
          {results.length === 0 ? (
            <div className="flex flex-col items-center gap-2 py-16 text-center">
              <FileText size={48} className="text-gray-300 dark:text-gray-600" />
              <div className="font-medium text-gray-800 dark:text-gray-100">No results found</div>
              <div className="text-sm text-gray-500 dark:text-gray-400">Try adjusting your search query or use filters like #tag, @client, or type:bug</div>
            </div>
          ) : (
            groups.map((g) => (
              <div key={g.key} className="mb-5">
                <div className="mb-2 flex items-center gap-2 text-sm font-medium text-gray-700 dark:text-gray-200">
                  <span className="h-2 w-2 rounded-full bg-blue-500" />
                  {g.items[0].client.name}
                  <span className="text-gray-500 dark:text-gray-400">{`(${plural(totals.get(g.key) ?? 0, 'item', 'items')})`}</span>
                </div>
                <div className="flex flex-col gap-2">
                  {g.items.map((r) => (
                    <SearchResultItem key={r.item.id} result={r} textQuery={query.textQuery} leafTypes={leafTypes} onOpen={(res) => openSearchResult(res.client.id, res.item)} />
                  ))}
                </div>
              </div>
            ))
          )}
          {shown < results.length && <div ref={sentinel} className="h-8" />}
        </div>
      </section>
    </>
  );
}

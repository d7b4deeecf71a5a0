// Follow-ups of every branch by due date, with counters on top. Thousands of
// follow-ups are usual in a large workspace: the sections are drawn a grid
// row at a time, only the rows near the scrolled viewport.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { AlertCircle, AlertTriangle, CalendarDays, CheckCircle2, Clock, TrendingUp } from 'lucide-react';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { findLeaf } from '@store/findLeaf';
import { FilterButton } from '../filter/FilterButton';
import { LeafContextMenu, leafIdAt } from '../leafs/LeafContextMenu';
import { useRowWindow } from '@common/windowing/useRowWindow';
import { buildDashboard, dateTerms, type DashboardRow, type SectionId } from './dashboardRules';
import { dashboardPieces, type DashboardPiece } from './dashboardLayout';
import { DashboardCard } from './DashboardCard';
import { useDashboardColumns } from './useDashboardColumns';
import { openDashboardCard } from './openFromDashboard';

const SECTIONS: Record<SectionId, { title: string; icon: React.ReactNode; head: string; pill: string }> = {
  pastDue: { title: 'Past Due', icon: <AlertTriangle size={16} />, head: 'border-red-500 bg-red-50 text-red-800 dark:bg-red-900/30 dark:text-red-200', pill: 'bg-red-100 text-red-800 dark:bg-red-900/60 dark:text-red-100' },
  today: { title: 'Today', icon: <Clock size={16} />, head: 'border-orange-500 bg-orange-50 text-orange-800 dark:bg-orange-900/30 dark:text-orange-200', pill: 'bg-orange-100 text-orange-800 dark:bg-orange-900/60 dark:text-orange-100' },
  tomorrow: { title: 'Tomorrow', icon: <CalendarDays size={16} />, head: 'border-blue-500 bg-blue-50 text-blue-800 dark:bg-blue-900/30 dark:text-blue-200', pill: 'bg-blue-100 text-blue-800 dark:bg-blue-900/60 dark:text-blue-100' },
  thisWeek: { title: 'This Week', icon: <CalendarDays size={16} />, head: 'border-purple-500 bg-purple-50 text-purple-800 dark:bg-purple-900/30 dark:text-purple-200', pill: 'bg-purple-100 text-purple-800 dark:bg-purple-900/60 dark:text-purple-100' },
  future: { title: 'Future', icon: <CalendarDays size={16} />, head: 'border-gray-400 bg-gray-50 text-gray-700 dark:bg-gray-800 dark:text-gray-200', pill: 'bg-gray-200 text-gray-700 dark:bg-gray-700 dark:text-gray-100' },
};

function Counter({ label, value, icon, tone }: { label: string; value: number; icon: React.ReactNode; tone: string }) {
  return (
    <div className="flex items-center gap-3 rounded-lg border border-gray-200 bg-white p-4 dark:border-gray-700 dark:bg-gray-800">
      <div className={`rounded-full p-2 ${tone}`}>{icon}</div>
      <div>
        <div className="text-2xl font-semibold text-gray-900 dark:text-gray-100">{value}</div>
        <div className="text-xs text-gray-500 dark:text-gray-400">{label}</div>
      </div>
    </div>
  );
}

/** Space between the counters and the first section (the gap of the column). */
const LIST_GAP = 20;

// A section is one bordered box cut into pieces: the head (with the space
// above it) opens it, each grid row is a slice of it, the last row closes it.
const SECTION_BORDER = 'border-gray-200 dark:border-gray-700';

function pieceFrame(piece: DashboardPiece): string {
  if (piece.kind === 'head') return piece.first ? '' : 'pt-5';
  return `border-x px-3 pt-3 ${SECTION_BORDER}${piece.last ? ' rounded-b-lg border-b pb-3' : ''}`;
}

/** Before a piece is drawn and measured; the window only needs to be about right. */
function estimatedHeight(piece: DashboardPiece): number {
  if (piece.kind === 'head') return piece.first ? 42 : 62;
  return piece.last ? 152 : 140;
}

function SectionHead({ id, count }: { id: SectionId; count: number }) {
  const s = SECTIONS[id];
  return (
    <div className={`rounded-t-lg border-x border-t ${SECTION_BORDER}`}>
      <div className={`flex items-center gap-2 rounded-t-lg border-l-4 px-4 py-2.5 ${s.head}`}>
        {s.icon}
        <h2 className="flex-1 text-sm font-semibold">{s.title}</h2>
        <span className={`rounded-full px-2 py-0.5 text-xs font-semibold ${s.pill}`}>{count}</span>
      </div>
    </div>
  );
}

export function DashboardView() {
  const branches = useWorkspace((s) => s.branches);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const filter = useWorkspace((s) => s.filterOptions);
  const [branchChoice, setBranchChoice] = useState('all');
  const [showPastDue, setShowPastDue] = useState(true);
  // Date terms use the moment of drawing, but every section and counter
  // depends on the calendar day alone (past and not today is before today's
  // start): the model is built again when the day changes, not per scroll.
  const today = dateTerms(new Date()).todayStart;
  const model = useMemo(() => buildDashboard(branches, filter, { branchChoice, showPastDue }, new Date(today)), [branches, filter, branchChoice, showPastDue, today]);
  const columns = useDashboardColumns();
  const pieces = useMemo(() => dashboardPieces(model.sections, columns), [model, columns]);
  const keyOf = useCallback((i: number) => pieces[i].key, [pieces]);
  const estimate = useCallback((i: number) => estimatedHeight(pieces[i]), [pieces]);
  const [listTop, setListTop] = useState(0);
  const { scrollRef, onScroll, measureRef, window: drawn } = useRowWindow(pieces.length, keyOf, estimate, listTop);
  // The sections start below the header and counters, whose height changes
  // when the header wraps on a narrow window.
  const topRef = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    const top = topRef.current;
    if (!top || typeof ResizeObserver === 'undefined') return;
    const follow = () => setListTop(top.offsetTop + top.offsetHeight + LIST_GAP);
    follow();
    const observer = new ResizeObserver(follow);
    observer.observe(top);
    return () => observer.disconnect();
  }, []);

  const resolveLeaf = useCallback((el: HTMLElement) => findLeaf(branches, leafIdAt(el) ?? ''), [branches]);
  const onOpen = useCallback((row: DashboardRow) => openDashboardCard(row.branchId, row.leaf), []);
  const onEdit = useCallback(
    (row: DashboardRow) => setWorkspace((s) => ({ editingItem: findLeaf(s.branches, row.leaf.id) ?? row.leaf, editorOpen: true })),
    [],
  );
  const choices = useMemo(() => branches.map((b) => ({ id: b.id, name: b.name })), [branches]);

  return (
    <div ref={scrollRef} onScroll={onScroll} className="relative h-full overflow-auto" data-testid="dashboard">
      <div className="flex flex-col gap-5 p-6">
        <div ref={topRef} className="flex flex-col gap-5">
          <header className="flex flex-wrap items-center justify-between gap-3">
            <h1 className="text-2xl font-semibold text-gray-900 dark:text-gray-100">Dashboard</h1>
            <div className="flex items-center gap-3">
              <select
                aria-label="Branch"
                className="w-[180px] rounded-md border border-gray-300 bg-white px-2 py-1.5 text-sm text-gray-900 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100"
                value={branchChoice}
                onChange={(e) => setBranchChoice(e.target.value)}
              >
                <option value="all">All Branches</option>
                {choices.map((b) => (
                  <option key={b.id} value={b.id}>
                    {b.name}
                  </option>
                ))}
              </select>
              <label className="flex items-center gap-1.5 text-sm text-gray-700 dark:text-gray-200">
                <input type="checkbox" className="h-4 w-4 accent-blue-600" checked={showPastDue} onChange={(e) => setShowPastDue(e.target.checked)} />
                Show past due
              </label>
              <FilterButton />
            </div>
          </header>

          <div className="grid grid-cols-2 gap-3 md:grid-cols-4">
            <Counter label="Due Today" value={model.counters.dueToday} icon={<CalendarDays size={18} />} tone="bg-orange-100 text-orange-600 dark:bg-orange-900/40 dark:text-orange-300" />
            <Counter label="Past Due" value={model.counters.pastDue} icon={<AlertCircle size={18} />} tone="bg-red-100 text-red-600 dark:bg-red-900/40 dark:text-red-300" />
            <Counter label="Completed This Week" value={model.counters.completedThisWeek} icon={<CheckCircle2 size={18} />} tone="bg-green-100 text-green-600 dark:bg-green-900/40 dark:text-green-300" />
            <Counter label="Total Active" value={model.counters.totalActive} icon={<TrendingUp size={18} />} tone="bg-blue-100 text-blue-600 dark:bg-blue-900/40 dark:text-blue-300" />
          </div>
        </div>

        {model.shownCount === 0 ? (
          <div className="flex flex-col items-center gap-2 py-16 text-center">
            <CalendarDays size={56} className="text-gray-300 dark:text-gray-600" />
            <h2 className="text-lg font-medium text-gray-800 dark:text-gray-100">No follow-up items</h2>
            <p className="max-w-md text-sm text-gray-500 dark:text-gray-400">
              {showPastDue
                ? "You don't have any items with follow-up dates that match your filters."
                : "You don't have any upcoming follow-ups. Try showing past due items or adjusting your filters."}
            </p>
          </div>
        ) : (
          <LeafContextMenu view="dashboard" resolveLeaf={resolveLeaf}>
            <div>
              <div style={{ height: drawn.before }} />
              {pieces.slice(drawn.start, drawn.end).map((piece) => (
                <div key={piece.key} ref={measureRef} data-row-key={piece.key} data-section={piece.section} className={pieceFrame(piece)}>
                  {piece.kind === 'head' ? (
                    <SectionHead id={piece.section} count={piece.count} />
                  ) : (
                    <div className="grid gap-3" style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}>
                      {piece.rows.map((row) => (
                        <DashboardCard key={row.leaf.id} row={row} leafTypes={leafTypes} onOpen={onOpen} onEdit={onEdit} />
                      ))}
                    </div>
                  )}
                </div>
              ))}
              <div style={{ height: drawn.after }} />
            </div>
          </LeafContextMenu>
        )}
      </div>
    </div>
  );
}

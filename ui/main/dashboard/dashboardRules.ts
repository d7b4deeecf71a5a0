// What the Dashboard shows: rows with a follow-up date, its own reading of
// the shared filter, the due-date sections and the counters. Every date term
// is a local calendar term measured against `now`; weeks run Sunday to Saturday.
import type { Branch, Leaf } from '@store/records';
import type { FilterOptions } from '../filter/filterTypes';
import { passesFieldFilter } from '../filter/passesFilter';

export interface DashboardRow {
  leaf: Leaf & { followUpDate: Date };
  branchId: string;
  branchName: string;
}

export type SectionId = 'pastDue' | 'today' | 'tomorrow' | 'thisWeek' | 'future';
export const SECTION_ORDER: readonly SectionId[] = ['pastDue', 'today', 'tomorrow', 'thisWeek', 'future'];

export interface DateTerms {
  now: number;
  todayStart: number;
  tomorrowStart: number;
  dayAfterStart: number;
  weekStart: number;
  nextWeekStart: number;
}

export function dateTerms(now: Date): DateTerms {
  const y = now.getFullYear();
  const m = now.getMonth();
  const d = now.getDate();
  const dow = now.getDay();
  return {
    now: now.getTime(),
    todayStart: new Date(y, m, d).getTime(),
    tomorrowStart: new Date(y, m, d + 1).getTime(),
    dayAfterStart: new Date(y, m, d + 2).getTime(),
    weekStart: new Date(y, m, d - dow).getTime(),
    nextWeekStart: new Date(y, m, d - dow + 7).getTime(),
  };
}

const isToday = (t: number, k: DateTerms) => t >= k.todayStart && t < k.tomorrowStart;
const isPastNotToday = (t: number, k: DateTerms) => t < k.now && !isToday(t, k);
const isThisWeek = (t: number, k: DateTerms) => t >= k.weekStart && t < k.nextWeekStart;

export function sectionOf(date: Date, k: DateTerms): SectionId {
  const t = date.getTime();
  if (isPastNotToday(t, k)) return 'pastDue';
  if (isToday(t, k)) return 'today';
  if (t >= k.tomorrowStart && t < k.dayAfterStart) return 'tomorrow';
  if (isThisWeek(t, k)) return 'thisWeek';
  return 'future';
}

/** Every leaf with a follow-up date, sidebar order of branches, then leaf order. */
export function followUpRows(branches: readonly Branch[]): DashboardRow[] {
  const rows: DashboardRow[] = [];
  for (const b of branches) {
    for (const leaf of b.leafs) {
      if (leaf.followUpDate) rows.push({ leaf: leaf as DashboardRow['leaf'], branchId: b.id, branchName: b.name });
    }
  }
  return rows;
}

export interface DashboardView {
  branchChoice: string; // "all" or a branch id
  showPastDue: boolean;
}

/** Untagged leafs pass a tag filter here, date bounds are ignored, and old completed follow-ups drop out. */
export function passesDashboard(row: DashboardRow, filter: FilterOptions, view: DashboardView, k: DateTerms): boolean {
  if (view.branchChoice !== 'all' && row.branchId !== view.branchChoice) return false;
  const { leaf } = row;
  if (!passesFieldFilter(leaf, filter)) return false;
  if (filter.tagIds.length > 0 && leaf.tags.length > 0 && !leaf.tags.some((t) => filter.tagIds.includes(t.id))) return false;
  const overdue = isPastNotToday(leaf.followUpDate.getTime(), k);
  if (overdue && leaf.status === 'complete') return false;
  if (overdue && !view.showPastDue) return false;
  return true;
}

export type Sections = Record<SectionId, DashboardRow[]>;

export function sectionRows(rows: readonly DashboardRow[], k: DateTerms): Sections {
  const out: Sections = { pastDue: [], today: [], tomorrow: [], thisWeek: [], future: [] };
  for (const row of rows) out[sectionOf(row.leaf.followUpDate, k)].push(row);
  return out;
}

export interface Counters {
  dueToday: number;
  pastDue: number;
  completedThisWeek: number;
  totalActive: number;
}

/** The first two count the shown sections; the last two every follow-up, whatever the choice and filter. */
export function dashboardCounters(sections: Sections, allRows: readonly DashboardRow[], k: DateTerms): Counters {
  const open = (r: DashboardRow) => r.leaf.status !== 'complete';
  return {
    dueToday: sections.today.filter(open).length,
    pastDue: sections.pastDue.filter(open).length,
    completedThisWeek: allRows.filter((r) => !open(r) && isThisWeek(r.leaf.followUpDate.getTime(), k)).length,
    totalActive: allRows.filter(open).length,
  };
}

export interface DashboardModel {
  sections: Sections;
  counters: Counters;
  shownCount: number;
}

export function buildDashboard(branches: readonly Branch[], filter: FilterOptions, view: DashboardView, now: Date): DashboardModel {
  const k = dateTerms(now);
  const all = followUpRows(branches);
  const shown = all.filter((r) => passesDashboard(r, filter, view, k));
  const sections = sectionRows(shown, k);
  return { sections, counters: dashboardCounters(sections, all, k), shownCount: shown.length };
}

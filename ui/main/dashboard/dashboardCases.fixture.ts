// Shared cases for the Dashboard's date rules, run under several time zones
// (each test file sets TZ before any date exists).
import { describe, expect, it } from 'vitest';
import type { Branch, Leaf } from '@store/records';
import { makeLeaf } from '../filter/testLeaf.fixture';
import { EMPTY_FILTER } from '../filter/filterTypes';
import { buildDashboard, dateTerms, sectionOf, type SectionId } from './dashboardRules';

const at = (y: number, m: number, d: number, h = 0, min = 0) => new Date(y, m - 1, d, h, min);

export function dashboardCases(zone: string) {
  describe(`dashboard date terms in ${zone}`, () => {
    it('runs in the zone it claims', () => {
      expect(Intl.DateTimeFormat().resolvedOptions().timeZone).toBe(zone);
    });

    // 2025-03-08 is a Saturday, 2025-03-09 a Sunday, 2025-03-12 a Wednesday.
    const cases: [string, Date, Date, SectionId][] = [
      ['Saturday: due today at 00:00 is Today', at(2025, 3, 8, 15), at(2025, 3, 8), 'today'],
      ['Saturday: later today is Today', at(2025, 3, 8, 15), at(2025, 3, 8, 23, 59), 'today'],
      ['Saturday: Sunday is Tomorrow', at(2025, 3, 8, 15), at(2025, 3, 9), 'tomorrow'],
      ['Saturday: the following Monday is Future', at(2025, 3, 8, 15), at(2025, 3, 10), 'future'],
      ['Saturday: Friday is Past Due', at(2025, 3, 8, 0, 5), at(2025, 3, 7, 23, 59), 'pastDue'],
      ['Sunday: Saturday before is Past Due', at(2025, 3, 9, 10), at(2025, 3, 8), 'pastDue'],
      ['Sunday: Monday is Tomorrow', at(2025, 3, 9, 10), at(2025, 3, 10), 'tomorrow'],
      ['Sunday: Saturday ahead is This Week', at(2025, 3, 9, 10), at(2025, 3, 15, 23, 59), 'thisWeek'],
      ['Sunday: next Sunday is Future', at(2025, 3, 9, 10), at(2025, 3, 16), 'future'],
      ['Wednesday: Friday is This Week', at(2025, 3, 12, 9), at(2025, 3, 14, 8), 'thisWeek'],
      ['Wednesday: Monday before is Past Due', at(2025, 3, 12, 9), at(2025, 3, 10), 'pastDue'],
      ['Wednesday: Thursday is Tomorrow', at(2025, 3, 12, 9), at(2025, 3, 13, 18), 'tomorrow'],
    ];
    it.each(cases)('%s', (_n, now, due, expected) => {
      expect(sectionOf(due, dateTerms(now))).toBe(expected);
    });

    it('filters and counts as the Dashboard does', () => {
      const wednesday = at(2025, 3, 12, 9);
      const urgent = { id: 'tag-4', name: 'Urgent' };
      const work = { id: 'tag-3', name: 'Work' };
      const leaf = (id: string, due: Date, over: Partial<Leaf> = {}) => makeLeaf({ id, followUpDate: due, ...over });
      const branches: Branch[] = [
        {
          id: 'b1',
          name: 'One',
          leafs: [
            leaf('doneYesterday', at(2025, 3, 11), { status: 'complete' }),
            leaf('doneToday', at(2025, 3, 12), { status: 'complete' }),
            leaf('doneFriday', at(2025, 3, 14), { status: 'complete', tags: [work] }),
            leaf('overdue', at(2025, 3, 10), { tags: [urgent] }),
            leaf('today', at(2025, 3, 12, 17)),
            makeLeaf({ id: 'noDate' }),
          ],
        },
        { id: 'b2', name: 'Two', leafs: [leaf('otherTags', at(2025, 3, 20), { tags: [work] }), leaf('untagged', at(2025, 3, 21))] },
      ];
      const ids = (m: ReturnType<typeof buildDashboard>) =>
        Object.fromEntries(Object.entries(m.sections).map(([k, rows]) => [k, rows.map((r) => r.leaf.id)]));

      const all = buildDashboard(branches, EMPTY_FILTER, { branchChoice: 'all', showPastDue: true }, wednesday);
      expect(ids(all)).toEqual({
        pastDue: ['overdue'],
        today: ['doneToday', 'today'],
        tomorrow: [],
        thisWeek: ['doneFriday'],
        future: ['otherTags', 'untagged'],
      });
      expect(all.counters).toEqual({ dueToday: 1, pastDue: 1, completedThisWeek: 3, totalActive: 4 });

      const tagged = buildDashboard(
        branches,
        { ...EMPTY_FILTER, tagIds: ['tag-4'], hideCompleted: true, createdAfter: at(2030, 1, 1) },
        { branchChoice: 'all', showPastDue: false },
        wednesday,
      );
      expect(ids(tagged)).toEqual({ pastDue: [], today: ['today'], tomorrow: [], thisWeek: [], future: ['untagged'] });
      expect(tagged.counters).toEqual({ dueToday: 1, pastDue: 0, completedThisWeek: 3, totalActive: 4 });

      const second = buildDashboard(branches, EMPTY_FILTER, { branchChoice: 'b2', showPastDue: true }, wednesday);
      expect(second.shownCount).toBe(2);
      expect(second.counters.completedThisWeek).toBe(3);
    });
  });
}

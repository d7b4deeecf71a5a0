// The Dashboard's pieces keep every shown card once, in section and row order.
import { describe, expect, it } from 'vitest';
import { makeLeaf } from '../filter/testLeaf.fixture';
import { dashboardColumns, dashboardPieces } from './dashboardLayout';
import type { DashboardRow, Sections } from './dashboardRules';

const row = (id: string): DashboardRow => ({
  leaf: makeLeaf({ id, followUpDate: new Date(2025, 0, 1) }) as DashboardRow['leaf'],
  branchId: 'b',
  branchName: 'B',
});
const rows = (prefix: string, n: number) => Array.from({ length: n }, (_, i) => row(`${prefix}${i}`));

describe('dashboardPieces', () => {
  const sections: Sections = { pastDue: rows('p', 7), today: [], tomorrow: rows('t', 1), thisWeek: [], future: rows('f', 4) };

  it.each([1, 2, 3, 4])('keeps every card once, in order, with %i columns', (columns) => {
    const pieces = dashboardPieces(sections, columns);
    const cards = pieces.flatMap((p) => (p.kind === 'cards' ? p.rows.map((r) => `${p.section}:${r.leaf.id}`) : []));
    const expected = (['pastDue', 'tomorrow', 'future'] as const).flatMap((s) => sections[s].map((r) => `${s}:${r.leaf.id}`));
    expect(cards).toEqual(expected);
    for (const p of pieces) if (p.kind === 'cards') expect(p.rows.length).toBeLessThanOrEqual(columns);
    // Keys name pieces uniquely (measured heights are kept by key).
    expect(new Set(pieces.map((p) => p.key)).size).toBe(pieces.length);
  });

  it('draws a head per non-empty section with its count; the last row of a section closes it', () => {
    const pieces = dashboardPieces(sections, 3);
    const shape = pieces.map((p) => (p.kind === 'head' ? `${p.section} ${p.count}${p.first ? ' first' : ''}` : `${p.rows.length}${p.last ? ' last' : ''}`));
    expect(shape).toEqual(['pastDue 7 first', '3', '3', '1 last', 'tomorrow 1', '1 last', 'future 4', '3', '1 last']);
  });

  it('has nothing to draw without rows', () => {
    expect(dashboardPieces({ pastDue: [], today: [], tomorrow: [], thisWeek: [], future: [] }, 4)).toEqual([]);
  });
});

describe('dashboardColumns', () => {
  it.each([
    [320, 1],
    [639, 1],
    [640, 2],
    [1023, 2],
    [1024, 3],
    [1279, 3],
    [1280, 4],
    [2560, 4],
  ])('%i pixels wide: %i columns', (width, columns) => {
    expect(dashboardColumns(width)).toBe(columns);
  });
});

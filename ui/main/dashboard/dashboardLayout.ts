// The Dashboard's sections as one list of pieces to draw (each section's head,
// then its cards a grid row at a time), so a scrolled window of them can be
// drawn instead of thousands of cards at once.
import { SECTION_ORDER, type DashboardRow, type SectionId, type Sections } from './dashboardRules';

export type DashboardPiece =
  | { kind: 'head'; key: string; section: SectionId; count: number; first: boolean }
  | { kind: 'cards'; key: string; section: SectionId; rows: readonly DashboardRow[]; last: boolean };

/** Non-empty sections in their order, each a head and its cards in rows of `columns`. */
export function dashboardPieces(sections: Sections, columns: number): DashboardPiece[] {
  const pieces: DashboardPiece[] = [];
  const perRow = Math.max(1, Math.floor(columns));
  for (const section of SECTION_ORDER) {
    const rows = sections[section];
    if (rows.length === 0) continue;
    pieces.push({ kind: 'head', key: `head:${section}`, section, count: rows.length, first: pieces.length === 0 });
    for (let i = 0; i < rows.length; i += perRow) {
      const chunk = rows.slice(i, i + perRow);
      // A row's height depends on its cards and the column count, hence the key.
      pieces.push({ kind: 'cards', key: `cards:${perRow}:${chunk[0].leaf.id}`, section, rows: chunk, last: i + perRow >= rows.length });
    }
  }
  return pieces;
}

/** Grid columns for a window width: 1, then 2 from 640, 3 from 1024, 4 from 1280 pixels. */
export function dashboardColumns(width: number): number {
  if (width >= 1280) return 4;
  if (width >= 1024) return 3;
  if (width >= 640) return 2;
  return 1;
}

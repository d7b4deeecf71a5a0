// Font size steps of the toolbar and the size shortcuts: coarse steps for
// large sizes, fine ones for small, always inside 8..72 px.
export const MIN_FONT_SIZE = 8;
export const MAX_FONT_SIZE = 72;
export const DEFAULT_FONT_SIZE = 15;

export function smallerFontSize(size: number): number {
  if (size > 72) return 72;
  if (size >= 48) return size - 12;
  if (size >= 24) return size - 4;
  if (size >= 14) return size - 2;
  if (size >= 9) return size - 1;
  return 8;
}

export function largerFontSize(size: number): number {
  if (size < 8) return 8;
  if (size < 12) return size + 1;
  if (size < 20) return size + 2;
  if (size < 36) return size + 4;
  if (size <= 60) return size + 12;
  return 72;
}

export function clampFontSize(size: number): number {
  return Math.min(MAX_FONT_SIZE, Math.max(MIN_FONT_SIZE, size));
}

/** "17px" or "12pt" as a number of px; null for anything else (mixed, empty). */
export function parseFontSize(css: string): number | null {
  const m = /^\s*(\d+(?:\.\d+)?)(px|pt)\s*$/.exec(css);
  if (!m) return null;
  const n = Number(m[1]);
  return m[2] === 'pt' ? Math.round((4 * n) / 3) : n;
}

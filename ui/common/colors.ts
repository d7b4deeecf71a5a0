// Leaf type colours and the tints drawn from them.

export const FALLBACK_TYPE_COLOR = '#f0f0f0';
export const UNKNOWN_TYPE_NAME = 'Unknown';

interface TypeLike {
  id: string;
  name: string;
  color: string;
}

export function findLeafType<T extends TypeLike>(leafTypes: readonly T[], typeId: string): T | undefined {
  return leafTypes.find((t) => t.id === typeId);
}

export function typeColor(leafTypes: readonly TypeLike[], typeId: string): string {
  return findLeafType(leafTypes, typeId)?.color ?? FALLBACK_TYPE_COLOR;
}

export function typeName(leafTypes: readonly TypeLike[], typeId: string): string {
  return findLeafType(leafTypes, typeId)?.name ?? UNKNOWN_TYPE_NAME;
}

function channels(color: string): [number, number, number] | null {
  const m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})/i.exec(color ?? '');
  if (!m) return null;
  return [parseInt(m[1], 16), parseInt(m[2], 16), parseInt(m[3], 16)];
}

/** Black text on light colours, white on dark ones. Unreadable colour texts get black. */
export function contrastColor(color: string): '#000000' | '#ffffff' {
  const rgb = channels(color);
  if (!rgb) return '#000000';
  const luminance = (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255;
  return luminance > 0.5 ? '#000000' : '#ffffff';
}

function relativeLuminance([r, g, b]: [number, number, number]): number {
  const linear = (c: number) => {
    const v = c / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** The contrast ratio of two opaque #rrggbb colours (1 to 21). */
export function contrastRatio(a: string, b: string): number {
  const la = relativeLuminance(channels(a) ?? [0, 0, 0]);
  const lb = relativeLuminance(channels(b) ?? [0, 0, 0]);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

/** A colour with a two-digit alpha, laid over an opaque background: the colour as drawn. */
export function drawnColor(color: string, alpha: string, background: string): string {
  const top = channels(color) ?? channels(FALLBACK_TYPE_COLOR)!;
  const under = channels(background) ?? [255, 255, 255];
  const a = parseInt(alpha, 16) / 255;
  const mixed = top.map((c, i) => Math.round(c * a + under[i] * (1 - a)));
  return '#' + mixed.map((c) => c.toString(16).padStart(2, '0')).join('');
}

/**
 * Black or white text for a tinted band, judged against the band as drawn
 * over its background (a light type colour over a dark panel is a dark band):
 * whichever contrasts more.
 */
export function textOnTint(color: string, alpha: string, background: string): '#000000' | '#ffffff' {
  const band = drawnColor(color, alpha, background);
  return contrastRatio(band, '#000000') >= contrastRatio(band, '#ffffff') ? '#000000' : '#ffffff';
}

/** The panel backgrounds the tints are drawn over (white; Tailwind gray-900 in dark mode). */
export const PANEL_BACKGROUND = { light: '#ffffff', dark: '#111827' } as const;

/** Two-digit hexadecimal alphas appended to a type colour. */
export const TINT = {
  branchRow: '18',
  allLeafsRowFrom: '30',
  allLeafsRowTo: '10',
  cardFrom: '30',
  cardTo: '10',
  cardBorder: '40',
  detailHeader: '50',
  editorHeaderFrom: '35',
  editorHeaderTo: '15',
} as const;

/** "#aabbcc" + "18" -> "#aabbcc18". A colour that is not #rrggbb falls back so the alpha stays valid. */
export function withAlpha(color: string, alpha: string): string {
  const base = channels(color) ? color.slice(0, 7) : FALLBACK_TYPE_COLOR;
  return base + alpha;
}

/** Branch view row: the type colour fading out by 60 % of the row width. */
export function branchRowTint(color: string): string {
  return `linear-gradient(to right, ${withAlpha(color, TINT.branchRow)} 0%, transparent 60%)`;
}

/** All Leafs row: alpha "30" at the left, "10" at 70 %, transparent at the right. */
export function allLeafsRowTint(color: string): string {
  return `linear-gradient(to right, ${withAlpha(color, TINT.allLeafsRowFrom)} 0%, ${withAlpha(color, TINT.allLeafsRowTo)} 70%, transparent 100%)`;
}

// How a stored picture's size reads: width and height in px, 0 for the
// picture's natural size, and the widest it may be drawn. The picture node and
// the note preview both read it here.
export const DEFAULT_IMAGE_MAX_WIDTH = 500;

/** A stored size: a positive number (or its text), else 0. */
export const toSize = (value: unknown): number => {
  const n = typeof value === 'number' ? value : parseInt(String(value ?? ''), 10);
  return Number.isFinite(n) && n > 0 ? n : 0;
};

export function imageSize(json: { width?: unknown; height?: unknown; maxWidth?: unknown }): {
  width: number;
  height: number;
  maxWidth: number;
} {
  return { width: toSize(json.width), height: toSize(json.height), maxWidth: toSize(json.maxWidth) || DEFAULT_IMAGE_MAX_WIDTH };
}

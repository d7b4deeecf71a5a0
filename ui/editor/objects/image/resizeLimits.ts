// Picture sizes while resizing: between 100 px and the editor's size less
// 20 px; corner handles keep the aspect ratio.

export const MIN_PICTURE_SIZE = 100;
export const EDITOR_MARGIN = 20;

export type Handle = 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w' | 'nw';

const clamp = (v: number, max: number) => Math.round(Math.min(Math.max(v, MIN_PICTURE_SIZE), Math.max(MIN_PICTURE_SIZE, max)));

export function resizedPicture(
  handle: Handle,
  start: { width: number; height: number },
  dx: number,
  dy: number,
  editor: { width: number; height: number },
): { width: number; height: number } {
  const maxW = editor.width - EDITOR_MARGIN;
  const maxH = editor.height - EDITOR_MARGIN;
  const sx = handle.includes('e') ? 1 : handle.includes('w') ? -1 : 0;
  const sy = handle.includes('s') ? 1 : handle.startsWith('n') ? -1 : 0;
  if (sx !== 0 && sy !== 0) {
    const ratio = start.height / start.width;
    const width = clamp(start.width + sx * dx, Math.min(maxW, maxH / ratio));
    return { width, height: Math.round(width * ratio) };
  }
  return {
    width: sx !== 0 ? clamp(start.width + sx * dx, maxW) : Math.round(start.width),
    height: sy !== 0 ? clamp(start.height + sy * dy, maxH) : Math.round(start.height),
  };
}

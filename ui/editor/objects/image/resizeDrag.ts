// Resizing a picture or drawing by one of its handles: the size follows the
// pointer from the press to the release, within the editor's room.
import type { PointerEvent as ReactPointerEvent } from 'react';
import { resizedPicture, type Handle } from './resizeLimits';

type Size = { width: number; height: number };

/**
 * Starts a resize of `box` (the drawn object) inside `root` (the editor's
 * root element). `onLive` gets every size while dragging and null at the
 * release; `onDone` gets the final size, unless the pointer never moved it.
 */
export function dragToResize(
  handle: Handle,
  event: ReactPointerEvent,
  box: HTMLElement | null,
  root: HTMLElement | null,
  onLive: (size: Size | null) => void,
  onDone: (size: Size) => void,
): void {
  event.preventDefault();
  event.stopPropagation();
  if (!box || !root) return;
  const start = { width: box.offsetWidth, height: box.offsetHeight };
  const bounds = { width: root.clientWidth, height: root.clientHeight || window.innerHeight };
  const x0 = event.clientX;
  const y0 = event.clientY;
  let last = start;
  const move = (e: PointerEvent) => {
    last = resizedPicture(handle, start, e.clientX - x0, e.clientY - y0, bounds);
    onLive(last);
  };
  const up = () => {
    window.removeEventListener('pointermove', move);
    window.removeEventListener('pointerup', up);
    onLive(null);
    if (last !== start) onDone(last);
  };
  window.addEventListener('pointermove', move);
  window.addEventListener('pointerup', up);
}

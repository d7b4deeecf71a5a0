// Placing a floating element next to a rectangle of the page, in the
// coordinates of the positioned frame it is drawn in.
export interface Placement {
  top: number;
  left: number;
}

/**
 * Above `target` by `gap` (below when there is no room above the frame's
 * visible part), kept inside the frame horizontally; right-aligned to the
 * target when asked.
 */
export function placeNear(
  target: DOMRect,
  floating: { width: number; height: number },
  frame: DOMRect,
  options: { gap?: number; below?: boolean; alignRight?: boolean } = {},
): Placement {
  const gap = options.gap ?? 10;
  let top = options.below ? target.bottom + gap : target.top - floating.height - gap;
  if (!options.below && top < frame.top) top = target.bottom + gap;
  let left = options.alignRight ? target.right - floating.width : target.left;
  left = Math.max(frame.left, Math.min(left, frame.right - floating.width));
  return { top: top - frame.top, left: left - frame.left };
}

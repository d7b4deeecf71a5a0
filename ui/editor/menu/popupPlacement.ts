// Where a small pop-up opened from a spot in the text goes: just below the
// spot, or above it when there is no room below, and always inside the
// window. A pop-up that opens off screen cannot be used (nor dismissed by
// a click on it).

export interface Spot {
  left: number;
  top: number;
  bottom: number;
}
export interface Size {
  width: number;
  height: number;
}

export function belowOrAbove(spot: Spot, popup: Size, view: Size, gap: number, margin: number) {
  let top = spot.bottom + gap;
  if (top + popup.height > view.height - margin) top = spot.top - gap - popup.height;
  const left = Math.min(Math.max(margin, spot.left), view.width - popup.width - margin);
  return { left: Math.max(margin, left), top: Math.max(margin, top) };
}

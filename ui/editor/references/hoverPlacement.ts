// Where a reference chip's hover card goes: above the chip when there is room,
// else just below it, always kept inside the window.
export const HOVER_CARD_WIDTH = 224;
const ASSUMED_HEIGHT = 160;
const ROOM_ABOVE = 164;
const GAP_BELOW = 4;
const MARGIN = 8;

export interface ChipBox {
  top: number;
  bottom: number;
  left: number;
}

/** The card's top-left corner in window coordinates. */
export function hoverCardPlacement(chip: ChipBox, window: { width: number; height: number }): { top: number; left: number } {
  let top = chip.top >= ROOM_ABOVE ? chip.top - ROOM_ABOVE : chip.bottom + GAP_BELOW;
  top = Math.max(MARGIN, Math.min(top, window.height - ASSUMED_HEIGHT - MARGIN));
  const left = Math.max(MARGIN, Math.min(chip.left, window.width - HOVER_CARD_WIDTH - MARGIN));
  return { top, left };
}

// How much of a long stored document is shown first: the editor builds these
// top-level blocks at once and the rest in parts after the first frame, and
// the editor window's preview draws the same blocks before the editor exists.
export const FIRST_PART_BLOCKS = 40;

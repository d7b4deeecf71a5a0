// The drop target is the row whose centre is nearest to the dragged row's
// centre, but only while that centre is over the list: a row let go outside
// it stays where it was.
import { closestCenter, type CollisionDetection } from '@dnd-kit/core';

export const closestRowInList: CollisionDetection = (args) => {
  const rects = Array.from(args.droppableRects.values());
  if (rects.length === 0) return [];
  const top = Math.min(...rects.map((r) => r.top));
  const bottom = Math.max(...rects.map((r) => r.bottom));
  const left = Math.min(...rects.map((r) => r.left));
  const right = Math.max(...rects.map((r) => r.right));
  const x = args.collisionRect.left + args.collisionRect.width / 2;
  const y = args.collisionRect.top + args.collisionRect.height / 2;
  if (x < left || x > right || y < top || y > bottom) return [];
  return closestCenter(args);
};

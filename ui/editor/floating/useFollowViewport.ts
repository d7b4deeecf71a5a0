// Pieces that float over the text (the format bar, the link editor) stay by
// the text they belong to: they are placed again whenever the window is
// resized or anything on the page scrolls.
import { useLayoutEffect } from 'react';

/**
 * Runs `place` now and on every resize and scroll; `null` when nothing is
 * shown. A change of `again` places it anew as well (its size changed).
 */
export function useFollowViewport(place: (() => void) | null, again?: unknown): void {
  useLayoutEffect(() => {
    if (!place) return;
    place();
    window.addEventListener('resize', place);
    document.addEventListener('scroll', place, true);
    return () => {
      window.removeEventListener('resize', place);
      document.removeEventListener('scroll', place, true);
    };
  }, [place, again]);
}

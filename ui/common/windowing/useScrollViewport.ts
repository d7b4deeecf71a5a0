// Follows where a scrolled element stands (scroll position and visible
// height) so a windowed list can draw only the rows that meet it.
import { useCallback, useLayoutEffect, useRef, useState, type RefObject } from 'react';

export interface ScrollViewport {
  /** Ref of the scrolled element. */
  ref: RefObject<HTMLDivElement | null>;
  /** Its scroll handler. */
  onScroll: () => void;
  scrollTop: number;
  /** Visible height; a tall guess until the element has been laid out. */
  height: number;
}

// The guess before the first layout: no element shows more than the window
// does, and every row drawn on a wrong guess is laid out once for nothing
// (in a window 600 pixels high, a fifth of a large workspace's first layout).
const firstGuess = () => Math.min(800, typeof innerHeight === 'number' && innerHeight > 0 ? innerHeight : 800);

export function useScrollViewport(): ScrollViewport {
  const ref = useRef<HTMLDivElement | null>(null);
  const [geometry, setGeometry] = useState(() => ({ scrollTop: 0, height: firstGuess() }));

  const follow = useCallback(() => {
    const el = ref.current;
    if (!el) return;
    setGeometry((g) => (g.scrollTop === el.scrollTop && g.height === el.clientHeight ? g : { scrollTop: el.scrollTop, height: el.clientHeight }));
  }, []);

  useLayoutEffect(() => {
    follow();
    const el = ref.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(follow);
    observer.observe(el);
    return () => observer.disconnect();
  }, [follow]);

  return { ref, onScroll: follow, scrollTop: geometry.scrollTop, height: geometry.height };
}

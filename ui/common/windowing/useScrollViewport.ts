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

export function useScrollViewport(): ScrollViewport {
  const ref = useRef<HTMLDivElement | null>(null);
  const [geometry, setGeometry] = useState({ scrollTop: 0, height: 800 });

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

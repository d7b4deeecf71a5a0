// Windowing for long tables: only the rows inside the scrolled viewport (plus
// a margin) are drawn, so a re-sort of ten thousand leafs redraws a few dozen
// rows. Rows have one fixed height.
import { useCallback, useLayoutEffect, useRef, useState, type RefObject } from 'react';

const OVERSCAN = 8;

export interface VisibleRange {
  start: number;
  end: number;
}

export function visibleRange(scrollTop: number, viewport: number, rowHeight: number, count: number): VisibleRange {
  const first = Math.floor(Math.max(0, scrollTop) / rowHeight);
  const shown = Math.ceil(viewport / rowHeight) + 1;
  return {
    start: Math.max(0, first - OVERSCAN),
    end: Math.min(count, first + shown + OVERSCAN),
  };
}

export function useVisibleRange(
  rowHeight: number,
  count: number,
  headerHeight: number,
): { ref: RefObject<HTMLDivElement | null>; range: VisibleRange; onScroll: () => void } {
  const ref = useRef<HTMLDivElement | null>(null);
  const [geometry, setGeometry] = useState({ scrollTop: 0, height: 800 });

  const measure = useCallback(() => {
    const el = ref.current;
    if (!el) return;
    setGeometry((g) =>
      g.scrollTop === el.scrollTop && g.height === el.clientHeight ? g : { scrollTop: el.scrollTop, height: el.clientHeight },
    );
  }, []);

  useLayoutEffect(() => {
    measure();
    const el = ref.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    return () => observer.disconnect();
  }, [measure]);

  const range = visibleRange(
    geometry.scrollTop - headerHeight,
    geometry.height,
    rowHeight,
    count,
  );
  return { ref, range, onScroll: measure };
}

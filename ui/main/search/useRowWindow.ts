// Draws only the rows of a scrolled list that meet its viewport. Rows are
// measured once drawn (by key, so a row keeps its height across searches);
// until then they count with the caller's estimate.
import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { rowWindow, type RowWindow } from '@common/windowing/rowWindow';
import { useScrollViewport } from '@common/windowing/useScrollViewport';

/** Drawn beyond each edge of the viewport, so a quick scroll finds rows ready. */
const MARGIN = 600;

export interface RowWindowView {
  scrollRef: RefObject<HTMLDivElement | null>;
  onScroll: () => void;
  /** Ref of every drawn row's outer element, which carries its key as `data-row-key`; its height is followed from then on. */
  measureRef: (el: HTMLElement | null) => (() => void) | undefined;
  window: RowWindow;
}

/** `listTop`: distance from the top of the scrolled content to the first row. */
export function useRowWindow(keys: readonly string[], estimate: (index: number) => number, listTop: number): RowWindowView {
  const { ref: scrollRef, onScroll, scrollTop, height } = useScrollViewport();
  const measured = useRef(new Map<string, number>());
  const [version, setVersion] = useState(0);

  // One observer for all rows: it reports sizes after layout, without
  // forcing a layout of its own.
  const rows = useMemo(() => {
    if (typeof ResizeObserver === 'undefined') return null;
    const observer = new ResizeObserver((entries) => {
      let changed = false;
      for (const entry of entries) {
        const key = (entry.target as HTMLElement).dataset.rowKey;
        if (key === undefined) continue;
        const height = entry.borderBoxSize?.[0]?.blockSize ?? entry.target.getBoundingClientRect().height;
        if (height > 0 && measured.current.get(key) !== height) {
          measured.current.set(key, height);
          changed = true;
        }
      }
      if (changed) setVersion((v) => v + 1);
    });
    return observer;
  }, []);
  useEffect(() => () => rows?.disconnect(), [rows]);

  const measureRef = useCallback(
    (el: HTMLElement | null) => {
      if (!el || !rows) return undefined;
      rows.observe(el);
      return () => rows.unobserve(el);
    },
    [rows],
  );

  const heights = useMemo(
    () => keys.map((key, i) => measured.current.get(key) ?? estimate(i)),
    // `version` moves when a drawn row was measured anew.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [keys, estimate, version],
  );
  const window = rowWindow(heights, scrollTop - listTop, height, MARGIN);
  return { scrollRef, onScroll, measureRef, window };
}

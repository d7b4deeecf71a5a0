// Draws only the rows of a scrolled list that meet its viewport. Rows are
// measured once drawn (by key, so a row drawn again in a later list starts
// from its height); until then they count with the caller's estimate. Only
// the drawn rows are looked at by key: a list of thousands of rows costs a
// walk over an array of numbers per render, nothing per row beyond that.
import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { rowWindow, type RowWindow } from './rowWindow';
import { useScrollViewport } from './useScrollViewport';
import { useMarginAfterFirstFrame } from './useMarginAfterFirstFrame';

/** Drawn beyond each edge of the viewport, so a quick scroll finds rows ready. */
const MARGIN = 600;

export interface RowWindowView {
  scrollRef: RefObject<HTMLDivElement | null>;
  onScroll: () => void;
  /** Ref of every drawn row's outer element, which carries its key as `data-row-key`; its height is followed from then on. */
  measureRef: (el: HTMLElement | null) => (() => void) | undefined;
  window: RowWindow;
}

/**
 * `count` rows; `keyOf` and `estimate` give a row's key and estimated height
 * (a new list comes with new functions). `listTop`: distance from the top of
 * the scrolled content to the first row. With `marginAfterFirstFrame`, the
 * frame that first shows the list draws only the rows in view and the
 * margin beyond follows.
 */
export function useRowWindow(
  count: number,
  keyOf: (row: number) => string,
  estimate: (row: number) => number,
  listTop: number,
  marginAfterFirstFrame = false,
): RowWindowView {
  const { ref: scrollRef, onScroll, scrollTop, height } = useScrollViewport();
  const afterFrame = useMarginAfterFirstFrame(height, MARGIN);
  const margin = marginAfterFirstFrame ? afterFrame : MARGIN;
  const measured = useRef(new Map<string, number>());
  // Moved when a drawn row is measured anew, to draw again with its height.
  const [, setVersion] = useState(0);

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

  // Estimates first; a drawn row's measured height replaces its estimate
  // in place and stays once the row is scrolled away.
  const heights = useMemo(() => {
    const list = new Float64Array(count);
    for (let i = 0; i < count; i++) list[i] = estimate(i);
    return list;
  }, [count, estimate]);
  let window = rowWindow(heights, scrollTop - listTop, height, margin);
  // Taking the drawn rows' heights can move the window, whose rows are then
  // looked at too.
  for (let pass = 0; pass < 4; pass++) {
    let changed = false;
    for (let i = window.start; i < window.end; i++) {
      const known = measured.current.get(keyOf(i));
      if (known !== undefined && known !== heights[i]) {
        heights[i] = known;
        changed = true;
      }
    }
    if (!changed) break;
    window = rowWindow(heights, scrollTop - listTop, height, margin);
  }
  return { scrollRef, onScroll, measureRef, window };
}

// The margin a windowed list draws beyond its viewport, held back for the
// first frame: the rows outside the view cost about as much again to lay out
// and paint, and nobody scrolls before the list is seen.
import { useEffect, useState } from 'react';

/**
 * 0 until two animation frames have passed, then `margin`. This effect may run
 * before the first frame is painted: the callback of the next frame comes
 * before that paint, the one it asks for after it. A list not laid out yet
 * (`height` 0) cannot tell which rows are in view and gets the margin at once.
 */
export function useMarginAfterFirstFrame(height: number, margin: number): number {
  const [framed, setFramed] = useState(false);
  useEffect(() => {
    if (typeof requestAnimationFrame !== 'function') {
      setFramed(true);
      return;
    }
    let frame = requestAnimationFrame(() => {
      frame = requestAnimationFrame(() => setFramed(true));
    });
    return () => cancelAnimationFrame(frame);
  }, []);
  return framed || height <= 0 ? margin : 0;
}

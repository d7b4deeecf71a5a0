// Windows wider than 1025 px get the block handle and the floating format
// bar; narrower ones (an editor window opens at 900) do without.
import { useEffect, useState } from 'react';

export const NARROW_WINDOW_MAX = 1025;

export function useWideWindow(): boolean {
  const [wide, setWide] = useState(() => window.innerWidth > NARROW_WINDOW_MAX);
  useEffect(() => {
    const onResize = () => setWide(window.innerWidth > NARROW_WINDOW_MAX);
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);
  return wide;
}

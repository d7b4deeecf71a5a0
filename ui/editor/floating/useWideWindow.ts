// Windows wider than 1025 px get the block handle, the floating format bar,
// the code block menu and the table's add buttons; narrower ones (an editor
// window opens at 900) do without.
import { useEffect, useState } from 'react';

export const NARROW_WINDOW_MAX = 1025;

export const isWideWindow = (): boolean => window.innerWidth > NARROW_WINDOW_MAX;

export function useWideWindow(): boolean {
  const [wide, setWide] = useState(isWideWindow);
  useEffect(() => {
    const onResize = () => setWide(isWideWindow());
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);
  return wide;
}

// Window-level effects: the dark-mode class, the wide/narrow layout flag and
// saving the window size once the user has stopped resizing.
import { invoke } from '@bridge/host';
import { applyDarkMode } from '@common/darkMode';
import { getWorkspace, setWorkspace, subscribeWorkspace } from './workspace';

export const WINDOW_SIZE_SAVE_DELAY_MS = 500;
export const WIDE_LAYOUT_MIN_WIDTH = 1200;

export function installDarkModeClass(): () => void {
  let last = getWorkspace().darkMode;
  applyDarkMode(last);
  return subscribeWorkspace(() => {
    const { darkMode } = getWorkspace();
    if (darkMode !== last) {
      last = darkMode;
      applyDarkMode(darkMode);
    }
  });
}

export function installResizeWatch(): () => void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const onResize = () => {
    const isWide = window.innerWidth >= WIDE_LAYOUT_MIN_WIDTH;
    if (isWide !== getWorkspace().isWide) setWorkspace({ isWide });
    if (timer) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      invoke('save_window_size', { width: window.innerWidth, height: window.innerHeight }).catch(() => {
        // The size is a convenience; the next resize tries again.
      });
    }, WINDOW_SIZE_SAVE_DELAY_MS);
  };
  window.addEventListener('resize', onResize);
  return () => {
    window.removeEventListener('resize', onResize);
    if (timer) clearTimeout(timer);
  };
}

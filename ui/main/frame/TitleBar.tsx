// The window's own title bar (the native window has no system frame). The
// whole bar is the drag region except its buttons; it stays usable while a
// modal dialog is open (dialogs are placed below it).
import { onHostEvent } from '@bridge/host';
import { Copy, Leaf, Minus, Square, X } from 'lucide-react';
import { useEffect, useLayoutEffect, useState } from 'react';
import { TITLE_BAR_ATTRIBUTE, TITLE_BAR_HEIGHT_PX, TITLE_BAR_HEIGHT_VARIABLE } from './titleBarArea';
import {
  closeWindow,
  isWindowMaximized,
  maximizeWindow,
  minimizeWindow,
  startWindowDrag,
  unmaximizeWindow,
} from './windowControls';

function useMaximized(): boolean {
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    let alive = true;
    const read = () => void isWindowMaximized().then((m) => alive && setMaximized(m));
    read();
    const stopHost = onHostEvent('resized', read);
    window.addEventListener('resize', read);
    return () => {
      alive = false;
      stopHost();
      window.removeEventListener('resize', read);
    };
  }, []);
  return maximized;
}

const BUTTON = 'flex h-6 w-8 items-center justify-center rounded text-gray-600 dark:text-gray-300';

function usePublishedHeight(): void {
  useLayoutEffect(() => {
    const root = document.documentElement.style;
    root.setProperty(TITLE_BAR_HEIGHT_VARIABLE, `${TITLE_BAR_HEIGHT_PX}px`);
    return () => {
      root.removeProperty(TITLE_BAR_HEIGHT_VARIABLE);
    };
  }, []);
}

export function TitleBar() {
  const maximized = useMaximized();
  usePublishedHeight();

  return (
    <header
      data-testid="title-bar"
      {...{ [TITLE_BAR_ATTRIBUTE]: '' }}
      style={{ height: TITLE_BAR_HEIGHT_PX }}
      onMouseDown={(e) => {
        if (e.button === 0 && e.target === e.currentTarget) void startWindowDrag();
      }}
      className="pointer-events-auto relative z-50 flex shrink-0 select-none items-center justify-between border-b border-gray-200 bg-gray-50 pl-3 pr-1 dark:border-black dark:bg-gray-950"
    >
      <div className="pointer-events-none flex items-center gap-1.5">
        <Leaf size={14} className="text-gray-500 opacity-70" />
        <span className="text-xs text-gray-500">Vantrel</span>
      </div>
      <div className="flex items-center gap-0.5">
        <button type="button" aria-label="Minimize" title="Minimize" onClick={() => void minimizeWindow()} className={`${BUTTON} hover:bg-gray-200 dark:hover:bg-gray-800`}>
          <Minus size={14} />
        </button>
        <button
          type="button"
          aria-label={maximized ? 'Restore' : 'Maximize'}
          title={maximized ? 'Restore' : 'Maximize'}
          onClick={() => void (maximized ? unmaximizeWindow() : maximizeWindow())}
          className={`${BUTTON} hover:bg-gray-200 dark:hover:bg-gray-800`}
        >
          {maximized ? <Copy size={12} /> : <Square size={12} />}
        </button>
        <button type="button" aria-label="Close" title="Close" onClick={() => void closeWindow()} className={`${BUTTON} hover:bg-red-600 hover:text-white`}>
          <X size={14} />
        </button>
      </div>
    </header>
  );
}

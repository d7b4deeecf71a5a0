// One box that slides to whichever sidebar item is active. It is measured
// rather than rendered inside the item so that it can move between the fixed
// items and the scrolling branch list.
import { motion } from 'motion/react';
import { useCallback, useEffect, useState, type RefObject } from 'react';
import { useWorkspace } from '../state/workspace';

interface Box {
  top: number;
  height: number;
  visible: boolean;
  /** Placed without sliding: the first placement, or one after the box was hidden. */
  jump: boolean;
}

export interface NavHighlightProps {
  areaRef: RefObject<HTMLElement | null>;
  listRef: RefObject<HTMLElement | null>;
}

function measure(area: HTMLElement, list: HTMLElement | null, navId: string): Box | null {
  const item = area.querySelector<HTMLElement>(`[data-nav-id="${CSS.escape(navId)}"]`);
  if (!item) return null;
  const areaRect = area.getBoundingClientRect();
  const rect = item.getBoundingClientRect();
  if (list && list.contains(item)) {
    const listRect = list.getBoundingClientRect();
    const centre = rect.top + rect.height / 2;
    if (centre < listRect.top || centre > listRect.bottom) return null;
  }
  return { top: rect.top - areaRect.top, height: rect.height, visible: true, jump: false };
}

export function NavHighlight({ areaRef, listRef }: NavHighlightProps) {
  const activeNavItem = useWorkspace((s) => s.activeNavItem);
  const branchEditMode = useWorkspace((s) => s.branchEditMode);
  const branches = useWorkspace((s) => s.branches);
  const sidebarWidth = useWorkspace((s) => s.sidebarWidth);
  const [box, setBox] = useState<Box>({ top: 0, height: 0, visible: false, jump: true });

  const update = useCallback(() => {
    const area = areaRef.current;
    if (!area) return;
    const next = measure(area, listRef.current, activeNavItem);
    // The box only slides from one item to another; appearing, it is put in
    // place at once (growing from the top of the sidebar at start-up looked
    // like a fault, and a busy start-up could hold it half way).
    setBox((prev) => (next ? { ...next, jump: !prev.visible } : { ...prev, visible: false, jump: true }));
  }, [areaRef, listRef, activeNavItem]);

  useEffect(() => {
    const timer = setTimeout(update, 10);
    return () => clearTimeout(timer);
  }, [update, branchEditMode, branches, sidebarWidth]);

  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    const onResize = () => {
      if (timer) clearTimeout(timer);
      timer = setTimeout(update, 100);
    };
    window.addEventListener('resize', onResize);
    const list = listRef.current;
    list?.addEventListener('scroll', update);
    // The list draws only the rows in view: after a long jump the active row
    // is drawn a moment after the scroll that brought it in, so measure again
    // whenever rows come and go.
    const drawn = list && typeof MutationObserver === 'function' ? new MutationObserver(update) : null;
    if (list) drawn?.observe(list, { childList: true });
    return () => {
      window.removeEventListener('resize', onResize);
      list?.removeEventListener('scroll', update);
      drawn?.disconnect();
      if (timer) clearTimeout(timer);
    };
  }, [update, listRef]);

  return (
    <motion.div
      aria-hidden
      data-testid="nav-highlight"
      className="pointer-events-none absolute left-3 right-3 z-0 rounded-md border-l-4 border-blue-500 bg-blue-500/10 dark:bg-blue-400/15"
      initial={false}
      animate={{ top: box.top, height: box.height, opacity: box.visible ? 1 : 0 }}
      transition={box.jump ? { duration: 0 } : { duration: 0.3, ease: 'easeInOut' }}
    />
  );
}

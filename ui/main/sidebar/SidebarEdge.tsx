// The collapse button and the resize bar between the sidebar and the content.
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { clampSidebarWidth } from './geometry';

export function SidebarEdge({ onResizingChange }: { onResizingChange: (resizing: boolean) => void }) {
  const collapsed = useWorkspace((s) => s.sidebarCollapsed);

  const startResize = (e: React.MouseEvent) => {
    if (e.button !== 0) return;
    e.preventDefault();
    onResizingChange(true);
    const onMove = (ev: MouseEvent) => setWorkspace({ sidebarWidth: clampSidebarWidth(ev.clientX) });
    const onUp = () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      onResizingChange(false);
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
  };

  return (
    <div className="flex h-full shrink-0">
      <button
        type="button"
        aria-label={collapsed ? 'Expand sidebar' : 'Collapse sidebar'}
        onClick={() => setWorkspace({ sidebarCollapsed: !collapsed })}
        className="flex h-full w-3 items-center justify-center border-r border-gray-200 bg-gray-50 text-gray-400 hover:bg-gray-100 hover:text-gray-700 dark:border-gray-800 dark:bg-gray-950 dark:hover:bg-gray-900 dark:hover:text-gray-200"
      >
        {collapsed ? <ChevronRight size={12} /> : <ChevronLeft size={12} />}
      </button>
      {!collapsed && (
        <div
          role="separator"
          aria-orientation="vertical"
          aria-label="Resize sidebar"
          data-testid="sidebar-resizer"
          onMouseDown={startResize}
          className="h-full w-1 cursor-col-resize bg-transparent hover:bg-blue-400/50"
        />
      )}
    </div>
  );
}

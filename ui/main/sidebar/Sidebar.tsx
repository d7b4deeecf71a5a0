import type { Branch } from '@store/records';
import { LayoutDashboard, Layers, Settings } from 'lucide-react';
import { useRef, useState } from 'react';
import { SearchField } from '../search/SearchField';
import { openAllLeafs, openDashboard, openSettings } from '../state/navigation';
import { useWorkspace } from '../state/workspace';
import { BranchList } from './BranchList';
import { BranchSectionHeader } from './BranchSectionHeader';
import { DeleteBranchDialog } from './DeleteBranchDialog';
import { NavHighlight } from './NavHighlight';
import { NavItem } from './NavItem';
import { SidebarEdge } from './SidebarEdge';
import { SidebarHeader } from './SidebarHeader';

export function Sidebar() {
  const width = useWorkspace((s) => s.sidebarWidth);
  const collapsed = useWorkspace((s) => s.sidebarCollapsed);
  const active = useWorkspace((s) => s.activeNavItem);
  const [resizing, setResizing] = useState(false);
  const [pendingDelete, setPendingDelete] = useState<Branch | null>(null);
  const [confirmOpen, setConfirmOpen] = useState(false);
  const navArea = useRef<HTMLDivElement>(null);
  const branchList = useRef<HTMLDivElement>(null);

  return (
    <>
      <aside
        data-testid="sidebar"
        aria-hidden={collapsed}
        style={{ width: collapsed ? 0 : width, transition: resizing ? 'none' : 'width 0.3s ease' }}
        className="h-full shrink-0 overflow-hidden bg-gray-50 dark:bg-gray-950"
      >
        <div style={{ width }} className={`flex h-full flex-col ${collapsed ? 'invisible' : ''}`}>
          <SidebarHeader />
          <div className="px-3 pb-2">
            <SearchField />
          </div>
          <div ref={navArea} className="relative flex min-h-0 flex-1 flex-col">
            <NavHighlight areaRef={navArea} listRef={branchList} />
            <NavItem
              navId="dashboard"
              icon={<LayoutDashboard size={16} />}
              label="Dashboard"
              active={active === 'dashboard'}
              onClick={openDashboard}
            />
            <NavItem
              navId="allleafs"
              icon={<Layers size={16} />}
              label="All Leafs"
              active={active === 'allleafs'}
              onClick={openAllLeafs}
            />
            <BranchSectionHeader />
            <BranchList
              ref={branchList}
              onRequestDelete={(branch) => {
                setPendingDelete(branch);
                setConfirmOpen(true);
              }}
            />
            <div className="border-t border-gray-200 py-2 dark:border-gray-800">
              <NavItem
                navId="settings"
                icon={<Settings size={16} />}
                label="Settings"
                active={active === 'settings'}
                onClick={openSettings}
              />
            </div>
          </div>
        </div>
      </aside>
      <SidebarEdge onResizingChange={setResizing} />
      <DeleteBranchDialog branch={pendingDelete} open={confirmOpen} onOpenChange={setConfirmOpen} />
    </>
  );
}

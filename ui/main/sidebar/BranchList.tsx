// The branch list. Outside edit mode its rows are plain, and only those in
// view are drawn (branchWindow.ts); in edit mode every row is drawn and
// wrapped for dragging (SortableBranches).
import type { Branch } from '@store/records';
import { forwardRef, useCallback } from 'react';
import { useMarginAfterFirstFrame } from '@common/windowing/useMarginAfterFirstFrame';
import { useScrollViewport } from '@common/windowing/useScrollViewport';
import { useWorkspace } from '../state/workspace';
import { BranchRow } from './BranchRow';
import { BRANCH_MARGIN, branchRowsDrawn } from './branchWindow';
import { SortableBranches, SortableBranchRow } from './SortableBranches';

export interface BranchListProps {
  onRequestDelete: (branch: Branch) => void;
}

export const BranchList = forwardRef<HTMLDivElement, BranchListProps>(function BranchList({ onRequestDelete }, ref) {
  const branches = useWorkspace((s) => s.branches);
  const activeNavItem = useWorkspace((s) => s.activeNavItem);
  const editMode = useWorkspace((s) => s.branchEditMode);
  const editingBranchId = useWorkspace((s) => s.editingBranchId);
  const viewport = useScrollViewport();
  const margin = useMarginAfterFirstFrame(viewport.height, BRANCH_MARGIN);
  const shown = branchRowsDrawn(branches.length, editMode || editingBranchId !== null, viewport.scrollTop, viewport.height, margin);

  // The sidebar's highlight measures rows in this element too.
  const scrollRef = viewport.ref;
  const setRefs = useCallback(
    (el: HTMLDivElement | null) => {
      scrollRef.current = el;
      if (typeof ref === 'function') ref(el);
      else if (ref) ref.current = el;
    },
    [ref, scrollRef],
  );

  const Row = editMode ? SortableBranchRow : BranchRow;
  const rows = branches
    .slice(shown.start, shown.end)
    .map((branch) => (
      <Row
        key={branch.id}
        branch={branch}
        active={activeNavItem === branch.id}
        renaming={editingBranchId === branch.id}
        onRequestDelete={onRequestDelete}
      />
    ));

  return (
    <div
      ref={setRefs}
      onScroll={viewport.onScroll}
      data-testid="branch-list"
      className="relative min-h-0 flex-1 overflow-y-auto overflow-x-hidden py-0.5"
    >
      {editMode ? (
        <SortableBranches branches={branches}>{rows}</SortableBranches>
      ) : (
        <>
          {shown.before > 0 && <div aria-hidden style={{ height: shown.before }} />}
          {rows}
          {shown.after > 0 && <div aria-hidden style={{ height: shown.after }} />}
        </>
      )}
    </div>
  );
});

// The branch list. Outside edit mode its rows are plain; in edit mode the
// same rows are wrapped for dragging (SortableBranches).
import type { Branch } from '@store/records';
import { forwardRef } from 'react';
import { useWorkspace } from '../state/workspace';
import { BranchRow } from './BranchRow';
import { SortableBranches, SortableBranchRow } from './SortableBranches';

export interface BranchListProps {
  onRequestDelete: (branch: Branch) => void;
}

export const BranchList = forwardRef<HTMLDivElement, BranchListProps>(function BranchList({ onRequestDelete }, ref) {
  const branches = useWorkspace((s) => s.branches);
  const activeNavItem = useWorkspace((s) => s.activeNavItem);
  const editMode = useWorkspace((s) => s.branchEditMode);
  const editingBranchId = useWorkspace((s) => s.editingBranchId);

  const Row = editMode ? SortableBranchRow : BranchRow;
  const rows = branches.map((branch) => (
    <Row
      key={branch.id}
      branch={branch}
      active={activeNavItem === branch.id}
      renaming={editingBranchId === branch.id}
      onRequestDelete={onRequestDelete}
    />
  ));

  return (
    <div ref={ref} data-testid="branch-list" className="relative min-h-0 flex-1 overflow-y-auto overflow-x-hidden py-0.5">
      {editMode ? <SortableBranches branches={branches}>{rows}</SortableBranches> : rows}
    </div>
  );
});

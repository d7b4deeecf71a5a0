// The branch list; in edit mode its rows can be dragged into a new order with
// the pointer (after 8 pixels) or the keyboard (Space/Enter, arrows, Escape).
import {
  DndContext,
  DragOverlay,
  KeyboardSensor,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragStartEvent,
} from '@dnd-kit/core';
import { SortableContext, sortableKeyboardCoordinates, verticalListSortingStrategy } from '@dnd-kit/sortable';
import type { Branch } from '@store/records';
import { forwardRef, useMemo, useState } from 'react';
import { useWorkspace } from '../state/workspace';
import { handleReorderBranches } from './branchActions';
import { closestRowInList } from './branchCollision';
import { BranchDragPreview, BranchRow } from './BranchRow';
import { reorderedBranches } from './reorder';

export interface BranchListProps {
  onRequestDelete: (branch: Branch) => void;
}

export const BranchList = forwardRef<HTMLDivElement, BranchListProps>(function BranchList({ onRequestDelete }, ref) {
  const branches = useWorkspace((s) => s.branches);
  const activeNavItem = useWorkspace((s) => s.activeNavItem);
  const editMode = useWorkspace((s) => s.branchEditMode);
  const editingBranchId = useWorkspace((s) => s.editingBranchId);
  const [draggedId, setDraggedId] = useState<string | null>(null);

  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 8 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );

  const ids = useMemo(() => branches.map((b) => b.id), [branches]);
  const dragged = draggedId ? branches.find((b) => b.id === draggedId) : undefined;

  const onDragStart = (e: DragStartEvent) => setDraggedId(String(e.active.id));
  const onDragEnd = (e: DragEndEvent) => {
    setDraggedId(null);
    const next = reorderedBranches(branches, String(e.active.id), e.over ? String(e.over.id) : null);
    if (!next) return;
    console.log('✅ Reordering branches:', next.map((b) => b.name));
    handleReorderBranches(next);
  };

  return (
    <div ref={ref} data-testid="branch-list" className="relative min-h-0 flex-1 overflow-y-auto overflow-x-hidden py-0.5">
      <DndContext
        sensors={sensors}
        collisionDetection={closestRowInList}
        onDragStart={onDragStart}
        onDragEnd={onDragEnd}
        onDragCancel={() => setDraggedId(null)}
      >
        <SortableContext items={ids} strategy={verticalListSortingStrategy}>
          {branches.map((branch) => (
            <BranchRow
              key={branch.id}
              branch={branch}
              active={activeNavItem === branch.id}
              editMode={editMode}
              renaming={editingBranchId === branch.id}
              onRequestDelete={onRequestDelete}
            />
          ))}
        </SortableContext>
        <DragOverlay>{dragged ? <BranchDragPreview branch={dragged} /> : null}</DragOverlay>
      </DndContext>
    </div>
  );
});

// The branch list's edit mode: its rows can be dragged into a new order with
// the pointer (after 8 pixels) or the keyboard (Space/Enter, arrows, Escape).
// Mounted only in edit mode, so the list outside it (every start, every
// redraw) pays nothing for dragging.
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
import { SortableContext, sortableKeyboardCoordinates, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import type { Branch } from '@store/records';
import { memo, useMemo, useState, type ReactNode } from 'react';
import { handleReorderBranches } from './branchActions';
import { closestRowInList } from './branchCollision';
import { BranchDragPreview, BranchRow, type BranchRowProps } from './BranchRow';
import { reorderedBranches } from './reorder';

export function SortableBranches({ branches, children }: { branches: Branch[]; children: ReactNode }) {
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
    <DndContext
      sensors={sensors}
      collisionDetection={closestRowInList}
      onDragStart={onDragStart}
      onDragEnd={onDragEnd}
      onDragCancel={() => setDraggedId(null)}
    >
      <SortableContext items={ids} strategy={verticalListSortingStrategy}>
        {children}
      </SortableContext>
      <DragOverlay>{dragged ? <BranchDragPreview branch={dragged} /> : null}</DragOverlay>
    </DndContext>
  );
}

/** A row of the list in edit mode; the row whose name is being edited stays put. */
export const SortableBranchRow = memo(function SortableBranchRow(props: Omit<BranchRowProps, 'drag'>) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition, isDragging } = useSortable({
    id: props.branch.id,
    disabled: props.renaming,
  });
  const drag = {
    setNodeRef,
    setActivatorNodeRef,
    gripProps: { ...attributes, ...listeners },
    style: { transform: CSS.Transform.toString(transform), transition, opacity: isDragging ? 0 : 1 },
  };
  return <BranchRow {...props} drag={drag} />;
});

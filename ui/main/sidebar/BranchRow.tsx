// One branch in the sidebar: plain, in edit mode (grip, pencil, trash), or
// with its name being edited. The row draws the same in and out of edit mode;
// only in edit mode does the sortable list hand it what dragging needs.
import type { Branch } from '@store/records';
import { GripVertical, Pencil, Trash2 } from 'lucide-react';
import { memo, type CSSProperties, type HTMLAttributes } from 'react';
import { handleSelectBranch } from '../state/navigation';
import { useWorkspace } from '../state/workspace';
import { startEditingBranch } from './branchActions';
import { BranchRenameField } from './BranchRenameField';

/** What edit mode adds to a row: the node the list measures, the grip that starts a drag, and the row's motion. */
export interface BranchRowDrag {
  setNodeRef: (node: HTMLElement | null) => void;
  setActivatorNodeRef: (node: HTMLElement | null) => void;
  gripProps: HTMLAttributes<HTMLButtonElement>;
  style: CSSProperties;
}

export interface BranchRowProps {
  branch: Branch;
  active: boolean;
  renaming: boolean;
  onRequestDelete: (branch: Branch) => void;
  /** Present in edit mode only: the row then shows its grip, pencil and trash. */
  drag?: BranchRowDrag;
}

/** Drawn again only when one of its props changed; a search redraws just the counts that moved. */
export const BranchRow = memo(function BranchRow({ branch, active, renaming, onRequestDelete, drag }: BranchRowProps) {
  return (
    <div
      ref={drag?.setNodeRef}
      data-nav-id={branch.id}
      data-testid="branch-row"
      data-branch-name={branch.name}
      style={drag?.style}
      onClick={() => {
        if (!renaming) handleSelectBranch(branch);
      }}
      className="group relative z-10 mx-3 flex cursor-pointer items-center gap-1.5 rounded-md px-3 py-1.5 text-sm hover:bg-gray-200/60 dark:hover:bg-gray-800/60"
    >
      {drag && (
        <button
          type="button"
          ref={drag.setActivatorNodeRef}
          aria-label={`Drag ${branch.name}`}
          data-testid="branch-grip"
          onClick={(e) => e.stopPropagation()}
          className="-ml-1.5 cursor-grab touch-none rounded p-0.5 text-gray-400 hover:text-gray-600 focus:outline-none focus-visible:ring-2 focus-visible:ring-blue-500 dark:hover:text-gray-200"
          {...drag.gripProps}
        >
          <GripVertical size={14} />
        </button>
      )}
      {renaming ? (
        <BranchRenameField />
      ) : (
        <>
          <span
            className={`min-w-0 flex-1 truncate ${
              active ? 'font-semibold text-blue-600 dark:text-blue-400' : 'text-gray-700 dark:text-gray-300'
            }`}
          >
            {branch.name}
          </span>
          <ResultCount branchId={branch.id} />
          {drag && (
            <span className="hidden items-center gap-0.5 group-hover:flex">
              <button
                type="button"
                aria-label={`Rename ${branch.name}`}
                onClick={(e) => {
                  e.stopPropagation();
                  startEditingBranch(branch);
                }}
                className="rounded p-1 text-gray-500 hover:bg-gray-300/60 dark:text-gray-400 dark:hover:bg-gray-700"
              >
                <Pencil size={12} />
              </button>
              <button
                type="button"
                aria-label={`Delete ${branch.name}`}
                onClick={(e) => {
                  e.stopPropagation();
                  onRequestDelete(branch);
                }}
                className="rounded p-1 text-red-500 hover:bg-red-100 dark:hover:bg-red-900/40"
              >
                <Trash2 size={12} />
              </button>
            </span>
          )}
        </>
      )}
    </div>
  );
});

export function BranchDragPreview({ branch }: { branch: Branch }) {
  return (
    <div className="flex scale-105 items-center gap-1.5 rounded-md bg-white px-3 py-1.5 text-sm text-gray-800 shadow-lg ring-2 ring-blue-500 dark:bg-gray-800 dark:text-gray-100">
      <GripVertical size={14} className="text-gray-400" />
      <span className="truncate">{branch.name}</span>
    </div>
  );
}

/**
 * The number of search results in this branch while results are shown. It
 * follows the published results by itself, so a keystroke redraws the
 * badges whose number changed, not the branch list around them.
 */
function ResultCount({ branchId }: { branchId: string }) {
  const count = useWorkspace((s) => (s.showSearchResults ? (s.searchResults.countsByBranch().get(branchId) ?? 0) : 0));
  if (count === 0) return null;
  return <span className="rounded-full bg-blue-500 px-1.5 text-[10px] font-semibold leading-4 text-white">{count}</span>;
}

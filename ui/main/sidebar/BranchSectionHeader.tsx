import { Check, Pencil, Plus } from 'lucide-react';
import { useWorkspace } from '../state/workspace';
import { handleCreateBranch, toggleBranchEditMode } from './branchActions';

export function BranchSectionHeader() {
  const editMode = useWorkspace((s) => s.branchEditMode);
  return (
    <div className="mt-3 flex items-center justify-between px-6 pb-1">
      <span className="text-[11px] font-semibold uppercase tracking-wider text-gray-500 dark:text-gray-400">Branches</span>
      <div className="flex items-center gap-0.5">
        {!editMode && (
          <button
            type="button"
            title="Create new branch"
            aria-label="Create new branch"
            onClick={() => void handleCreateBranch()}
            className="rounded p-1 text-gray-500 hover:bg-gray-200 hover:text-gray-800 dark:text-gray-400 dark:hover:bg-gray-800 dark:hover:text-gray-100"
          >
            <Plus size={14} />
          </button>
        )}
        <button
          type="button"
          title={editMode ? 'Done editing' : 'Edit branches'}
          aria-label={editMode ? 'Done editing' : 'Edit branches'}
          onClick={toggleBranchEditMode}
          className={`rounded p-1 ${
            editMode
              ? 'bg-blue-500 text-white hover:bg-blue-600'
              : 'text-gray-500 hover:bg-gray-200 hover:text-gray-800 dark:text-gray-400 dark:hover:bg-gray-800 dark:hover:text-gray-100'
          }`}
        >
          {editMode ? <Check size={14} /> : <Pencil size={14} />}
        </button>
      </div>
    </div>
  );
}

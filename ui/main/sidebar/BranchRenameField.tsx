import { Check } from 'lucide-react';
import { useEffect, useRef } from 'react';
import { useWorkspace } from '../state/workspace';
import { cancelRenameBranch, handleRenameBranch, setEditingBranchName } from './branchActions';

export function BranchRenameField() {
  const name = useWorkspace((s) => s.editingBranchName);
  const input = useRef<HTMLInputElement>(null);

  useEffect(() => {
    input.current?.focus();
    input.current?.select();
  }, []);

  return (
    <div className="flex min-w-0 flex-1 items-center gap-1" onClick={(e) => e.stopPropagation()}>
      <input
        ref={input}
        aria-label="Branch name"
        value={name}
        onChange={(e) => setEditingBranchName(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') {
            e.preventDefault();
            void handleRenameBranch();
          } else if (e.key === 'Escape') {
            e.preventDefault();
            e.stopPropagation();
            cancelRenameBranch();
          }
        }}
        className="min-w-0 flex-1 rounded border border-blue-400 bg-white px-1.5 py-0.5 text-sm text-gray-900 outline-none focus:ring-2 focus:ring-blue-500/40 dark:bg-gray-800 dark:text-gray-100"
      />
      <button
        type="button"
        aria-label="Save name"
        onClick={() => void handleRenameBranch()}
        className="rounded p-1 text-green-600 hover:bg-green-100 dark:text-green-400 dark:hover:bg-green-900/40"
      >
        <Check size={14} />
      </button>
    </div>
  );
}

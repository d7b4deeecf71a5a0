import type { Branch } from '@store/records';
import { ConfirmDialog } from '@common/ui/ConfirmDialog';
import { handleDeleteBranch } from './branchActions';

export interface DeleteBranchDialogProps {
  branch: Branch | null;
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

export function DeleteBranchDialog({ branch, open, onOpenChange }: DeleteBranchDialogProps) {
  return (
    <ConfirmDialog
      open={open}
      onOpenChange={onOpenChange}
      title="Delete Branch"
      message={
        <>
          Are you sure you want to delete <strong>"{branch?.name ?? ''}"</strong> and all its leafs? This action cannot be
          undone.
        </>
      }
      confirmLabel="Delete"
      destructive
      onConfirm={() => {
        if (branch) void handleDeleteBranch(branch.id);
      }}
    />
  );
}

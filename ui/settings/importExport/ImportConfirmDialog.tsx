// The question asked before an exchange file changes anything: a restore
// replaces everything, a branch import only adds. Any way of closing it
// other than the confirm button changes nothing.
import { Button } from '@common/ui/Button';
import { Dialog } from '@common/ui/Dialog';
import { branchLeafCount, branchName, type ExchangeHeader } from '@store/exchange';

function createdText(exportedAt: unknown): string {
  const date = typeof exportedAt === 'string' && exportedAt ? new Date(exportedAt) : null;
  return date && !Number.isNaN(date.getTime()) ? date.toLocaleString() : '—';
}

export interface ImportConfirmDialogProps {
  file: ExchangeHeader | null;
  onCancel: () => void;
  onConfirm: () => void;
}

export function ImportConfirmDialog({ file, onCancel, onConfirm }: ImportConfirmDialogProps) {
  const full = file?.type === 'full';
  const open = file !== null;
  return (
    <Dialog
      open={open}
      onOpenChange={(next) => !next && onCancel()}
      title={full ? 'Restore Full Backup?' : 'Import Branch?'}
      description={
        file === null ? undefined : full ? (
          <div className="flex flex-col gap-2">
            <p>
              This will <strong>overwrite everything</strong> — all your current branches, notes, tags, templates, leaf types, and app
              settings will be replaced with the contents of this backup.
            </p>
            <p>Backup created: {createdText(file.exportedAt)}</p>
            <p className="text-orange-600 dark:text-orange-400">This cannot be undone. Make sure you have a current backup before proceeding.</p>
          </div>
        ) : (
          <p>
            This will import the branch <strong>"{branchName(file)}"</strong> with {branchLeafCount(file)} note(s). New tags and leaf types
            from the import will be merged into your existing ones. Nothing will be deleted.
          </p>
        )
      }
    >
      <div className="mt-5 flex justify-end gap-2">
        <Button onClick={onCancel}>Cancel</Button>
        <Button variant={full ? 'warning' : 'primary'} onClick={onConfirm}>
          {full ? 'Yes, Restore Everything' : 'Import Branch'}
        </Button>
      </div>
    </Dialog>
  );
}

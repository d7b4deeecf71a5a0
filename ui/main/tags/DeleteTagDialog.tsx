// Confirmation before a tag is removed from every leaf.
import * as Dialog from '@radix-ui/react-dialog';
import type { Tag } from '@store/records';

interface DeleteTagDialogProps {
  tag: Tag | null;
  onCancel: () => void;
  onConfirm: (tagId: string) => void;
}

export function DeleteTagDialog({ tag, onCancel, onConfirm }: DeleteTagDialogProps) {
  return (
    <Dialog.Root open={!!tag} onOpenChange={(open) => !open && onCancel()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-[70] bg-black/40" />
        <Dialog.Content
          className="fixed left-1/2 top-1/2 z-[71] w-[420px] -translate-x-1/2 -translate-y-1/2 rounded-lg border border-gray-200 bg-white p-5 shadow-xl dark:border-gray-700 dark:bg-gray-800"
          onPointerDownOutside={(e) => e.preventDefault()}
        >
          <Dialog.Title className="text-lg font-semibold text-gray-900 dark:text-gray-100">
            {`Delete tag "#${tag?.name ?? ''}"?`}
          </Dialog.Title>
          <Dialog.Description className="mt-2 text-sm text-gray-600 dark:text-gray-300">
            This will permanently remove the tag from <strong>all notes</strong> and their metadata. This cannot be undone.
          </Dialog.Description>
          <div className="mt-5 flex justify-end gap-2">
            <button
              type="button"
              className="rounded-md border border-gray-300 px-3 py-1.5 text-sm text-gray-800 hover:bg-gray-50 dark:border-gray-600 dark:text-gray-100 dark:hover:bg-gray-700"
              onClick={onCancel}
            >
              Cancel
            </button>
            <button
              type="button"
              className="rounded-md bg-red-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-red-700"
              onClick={() => tag && onConfirm(tag.id)}
            >
              Delete Tag
            </button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

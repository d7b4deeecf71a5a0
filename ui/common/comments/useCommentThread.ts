// A leaf's whole thread for a view that shows it. Leaf records carry only its
// summary, so the thread is read when the view needs it, and read again
// whenever the leaf's record changes (every comment write goes through a new
// record, here or in another window, brought in by a reload).
import { useEffect, useState } from 'react';
import type { Comment, Leaf } from '@store/records';
import { getComments } from '@store/repository';

/**
 * The thread, oldest first, or null until it has been read. While a newer
 * record's thread is read, the last one read for the same leaf stays shown.
 */
export function useCommentThread(leaf: Leaf | null | undefined): Comment[] | null {
  const [read, setRead] = useState<{ leafId: string; thread: Comment[] } | null>(null);
  useEffect(() => {
    if (!leaf) return;
    let current = true;
    getComments(leaf.id).then(
      (thread) => {
        if (current) setRead({ leafId: leaf.id, thread });
      },
      (error: unknown) => console.error('Failed to read the comments:', error),
    );
    return () => {
      current = false;
    };
  }, [leaf]);
  return leaf && read?.leafId === leaf.id ? read.thread : null;
}

// What of a branch the window holds while start-up still reads the rest of
// the workspace: one branch has its leafs (perhaps only the first screen of
// them, in the order its table first shows them), the others none yet. A view
// must not draw a part as the whole, nor let the user sort, filter or count it.
import type { Branch } from '@store/records';

/** The branch start-up read first: `read` of its `total` leafs (all when equal). */
export interface FirstRead {
  branchId: string;
  read: number;
  total: number;
}

export type BranchLeafsRead =
  /** Every leaf of the branch is in the window. */
  | { kind: 'all' }
  /** The first rows of the branch's table under the first sort and no filter; `rowCount` is the whole table's. */
  | { kind: 'first-rows'; rowCount: number }
  /** None of its leafs are in the window yet. */
  | { kind: 'unread' };

const ALL: BranchLeafsRead = { kind: 'all' };
const UNREAD: BranchLeafsRead = { kind: 'unread' };

export function branchLeafsRead(allRead: boolean, firstRead: FirstRead | null, branch: Branch): BranchLeafsRead {
  if (allRead || !firstRead) return ALL;
  if (branch.id !== firstRead.branchId) return UNREAD;
  if (firstRead.read >= firstRead.total) return ALL;
  // Leafs this window added or deleted since count with the rest.
  return { kind: 'first-rows', rowCount: firstRead.total + branch.leafs.length - firstRead.read };
}

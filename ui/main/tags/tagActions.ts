// Removing tags from the whole system. The database is written first; the
// window changes only when every write succeeded.
import { deleteTag, updateItem } from '@store/repository';
import type { Leaf } from '@store/records';
import { getWorkspace, setWorkspace, type WorkspaceState } from '../state/workspace';
import { withLeafReplaced } from '../leafs/workspaceLeafs';
import { stripDeletedHashtag } from './stripDeletedHashtag';

function withoutTags(state: WorkspaceState, ids: readonly string[]): Partial<WorkspaceState> {
  return {
    allTags: state.allTags.filter((t) => !ids.includes(t.id)),
    filterOptions: { ...state.filterOptions, tagIds: state.filterOptions.tagIds.filter((id) => !ids.includes(id)) },
  };
}

export async function handleDeleteTag(tagId: string): Promise<void> {
  const tag = getWorkspace().allTags.find((t) => t.id === tagId);
  if (!tag) return;
  try {
    await deleteTag(tagId);
    const changed: Leaf[] = [];
    for (const branch of getWorkspace().branches) {
      for (const leaf of branch.leafs) {
        if (!leaf.tags.some((t) => t.id === tagId)) continue;
        const next: Leaf = {
          ...leaf,
          notes: leaf.notes ? stripDeletedHashtag(leaf.notes, tag.name) : leaf.notes,
          tags: leaf.tags.filter((t) => t.id !== tagId),
          updatedAt: new Date(),
        };
        await updateItem(next);
        changed.push(next);
      }
    }
    setWorkspace((state) => {
      let patch: Partial<WorkspaceState> = { ...state, ...withoutTags(state, [tagId]) };
      // Also re-points selectedBranch, selectedItem and editingItem at the new versions.
      for (const leaf of changed) patch = { ...patch, ...withLeafReplaced(patch as WorkspaceState, leaf) };
      return patch;
    });
  } catch (error) {
    console.error('Failed to delete tag:', error);
  }
}

/** Tags the editor made for hashtags and dropped again; leafs keep their lists as the editor left them. */
export async function handleDroppedAutoTags(ids: readonly string[]): Promise<void> {
  for (const id of ids) {
    try {
      await deleteTag(id);
    } catch {
      // A tag already gone is the result wanted.
    }
  }
  setWorkspace((state) => withoutTags(state, ids));
}

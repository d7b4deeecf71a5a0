// Removing tags from the whole system. The database is written first; the
// window changes only when every write succeeded.
import { deleteTag, rewriteItemNotes, updateItem } from '@store/repository';
import type { Leaf } from '@store/records';
import { getWorkspace, setWorkspace, type WorkspaceState } from '../state/workspace';
import { withLeafReplaced } from '../leafs/workspaceLeafs';
import { whenAllRead } from '../state/reload';
import { sameDocument } from '@editor/window/documentKey';
import { stripDeletedHashtag } from './stripDeletedHashtag';

/**
 * The notes without the hashtags of the named tags. Notes that had none stay
 * byte for byte as they were: a tag change is no reason to rewrite a body.
 */
function withoutHashtags(notes: string, names: readonly string[]): string {
  const stripped = names.reduce((text, name) => stripDeletedHashtag(text, name), notes);
  return sameDocument(stripped, notes) ? notes : stripped;
}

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
    // Every leaf that carries the tag must be in the window.
    await whenAllRead();
    await deleteTag(tagId);
    const changed: Leaf[] = [];
    for (const branch of getWorkspace().branches) {
      for (const leaf of branch.leafs) {
        if (!leaf.tags.some((t) => t.id === tagId)) continue;
        // One body at a time: only the leafs that carried the tag are read.
        await rewriteItemNotes(leaf.id, (notes) => withoutHashtags(notes, [tag.name]));
        const next: Leaf = { ...leaf, tags: leaf.tags.filter((t) => t.id !== tagId), updatedAt: new Date() };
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

/** Tags taken off one leaf: their hashtags in its notes become plain text. */
export async function handleHashtagsRemoved(leafId: string, names: readonly string[]): Promise<void> {
  if (names.length === 0) return;
  try {
    await rewriteItemNotes(leafId, (notes) => withoutHashtags(notes, names));
  } catch (error) {
    console.error('Failed to update item:', error);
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

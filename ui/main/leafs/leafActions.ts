// Leaf operations of the main window. Each awaits its database write and
// changes the workspace only when that write succeeded; failures are logged
// and the user sees nothing.
import { leafRecord, type Leaf, type LeafWithNotes } from '@store/records';
import { createItem, createTag, deleteItem, getItem, updateItem, updateItemWithNotes } from '@store/repository';
import { makeId } from '@store/ids';
import { openLeafWindow } from '@store/windows';
import { getWorkspace, setWorkspace } from '../state/workspace';
import { whenAllRead } from '../state/reload';
import { NONE_TYPE_ID } from '@store/defaults';
import { duplicateTitle } from './duplicateTitle';
import { newLeafRecord } from './newLeaf';
import { resolveTags } from '@store/resolveTags';
import { findBranchOfLeaf, withLeafAppended, withLeafRemoved, withLeafReplaced } from './workspaceLeafs';

async function addLeafToSelectedBranch(typeId: string, failureText: string): Promise<Leaf | null> {
  const branch = getWorkspace().selectedBranch;
  if (!branch) return null;
  const leaf = newLeafRecord('Untitled', typeId);
  try {
    await createItem(branch.id, { ...leaf, comments: [] });
  } catch (error) {
    console.error(failureText, error);
    return null;
  }
  setWorkspace((s) => ({
    ...withLeafAppended(s, branch.id, leaf),
    selectedItem: leaf,
    showDetails: true,
    editingItem: leaf,
    editorOpen: true,
  }));
  return leaf;
}

/** "+ Leaf": an "Untitled" leaf of the default type in the selected branch, opened in the editor. */
export function handleAddItem(): Promise<Leaf | null> {
  return addLeafToSelectedBranch(getWorkspace().defaultLeafType || NONE_TYPE_ID, 'Failed to create item:');
}

/** Ctrl+digit: the same with a given leaf type. */
export function handleAddItemWithType(typeId: string): Promise<Leaf | null> {
  return addLeafToSelectedBranch(typeId, 'Failed to create item with type:');
}

/** Writes a leaf and updates the workspace; rejects with the storage's reason. */
async function saveLeafOrFail<T extends Leaf>(leaf: T, write: (saved: T) => Promise<void>): Promise<T> {
  const { tags, fresh } = resolveTags(leaf.tags, getWorkspace().allTags);
  for (const tag of fresh) {
    await createTag(tag);
    setWorkspace((s) => (s.allTags.some((t) => t.id === tag.id) ? {} : { allTags: [...s.allTags, tag] }));
  }
  const saved: T = { ...leaf, tags, updatedAt: new Date() };
  await write(saved);
  setWorkspace((s) => withLeafReplaced(s, saved));
  return saved;
}

async function saveLeaf<T extends Leaf>(leaf: T, write: (saved: T) => Promise<void>): Promise<T | null> {
  try {
    return await saveLeafOrFail(leaf, write);
  } catch (error) {
    console.error('Failed to update item:', error);
    return null;
  }
}

/**
 * Every change of a leaf's fields in the main window ends here; it always
 * sets the updated time and never touches the stored notes.
 */
export async function handleUpdateItem(leaf: Leaf): Promise<boolean> {
  return !!(await saveLeaf(leaf, updateItem));
}

/** The same with the notes (the note editor dialog); resolves the written leaf, or null. */
export function handleUpdateItemWithNotes(leaf: LeafWithNotes): Promise<LeafWithNotes | null> {
  return saveLeaf(leaf, updateItemWithNotes);
}

/** The same, rejecting with the storage's reason: the note editor shows it and keeps the text. */
export function updateLeafWithNotesOrFail(leaf: LeafWithNotes): Promise<LeafWithNotes> {
  return saveLeafOrFail(leaf, updateItemWithNotes);
}

export async function handleDeleteItem(id: string): Promise<boolean> {
  try {
    await deleteItem(id);
  } catch (error) {
    console.error('Failed to delete item:', error);
    return false;
  }
  setWorkspace((s) => ({ ...withLeafRemoved(s, id), selectedItem: null, showDetails: false }));
  return true;
}

/** A copy at the end of the same branch, notes included; the selection stays. */
export async function handleDuplicateItem(leaf: Leaf): Promise<Leaf | null> {
  // The copy's title is numbered after every title of the branch, read or not yet.
  await whenAllRead();
  const branch = findBranchOfLeaf(getWorkspace().branches, leaf.id);
  if (!branch) return null;
  let stored: LeafWithNotes | null;
  try {
    stored = await getItem(leaf.id);
    // Another window deleted it (maybe with its branch) since this window read it.
    if (!stored) throw new Error(`Leaf ${leaf.id} no longer exists`);
  } catch (error) {
    console.error('Failed to duplicate item:', error);
    return null;
  }
  const now = new Date();
  const copy: LeafWithNotes = {
    ...leaf,
    notes: stored.notes,
    id: makeId('item-'),
    title: duplicateTitle(
      leaf.title,
      branch.leafs.map((l) => l.title),
    ),
    tags: [...leaf.tags],
    // The copy starts without comments.
    commentCount: 0,
    lastComment: null,
    createdAt: now,
    updatedAt: now,
  };
  try {
    await createItem(branch.id, { ...copy, comments: [] });
  } catch (error) {
    console.error('Failed to duplicate item:', error);
    return null;
  }
  setWorkspace((s) => withLeafAppended(s, branch.id, copy));
  return leafRecord(copy);
}

export const handleOpenInNewWindow = openLeafWindow;

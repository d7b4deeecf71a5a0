// Everything an editor window holds besides the edit session: whether it is
// still loading, the leaf types, every other leaf and every tag. The window
// reads and writes the database itself; no other window tells it anything.
import type { Branch, Leaf, LeafType, Tag } from '@store/records';
import {
  createTag,
  deleteTag,
  getAllClients,
  getAllTags,
  getItem,
  updateItem,
  updateItemWithNotes,
} from '@store/repository';
import { loadConfigAndOpenDatabase } from '@store/connection';
import { applyChanges, currentMark, readChangesSince, sameMark, type ChangeMark } from '@store/changes';
import { applyDarkMode } from '@common/darkMode';
import { openLeafWindow } from '@store/windows';
import { defaultLeafTypes } from '@store/defaults';
import { orderByConfig } from '@store/branchOrder';
import { EditSession } from './editSession';
import { resolveTags } from '@store/resolveTags';

export interface EditorWindowData {
  loading: boolean;
  /** The note is shown; every other leaf is still being read. */
  leafsLoading: boolean;
  leafTypes: LeafType[];
  allLeafs: Leaf[];
  allTags: Tag[];
}

const leafsOf = (branches: Branch[]): Leaf[] => branches.flatMap((b) => b.leafs);

export class EditorWindowModel {
  private data: EditorWindowData = {
    loading: true,
    leafsLoading: false,
    leafTypes: defaultLeafTypes(),
    allLeafs: [],
    allTags: [],
  };
  private listeners = new Set<() => void>();
  private branchOrder: string[] = [];
  // Every branch as last read, in database order, and the change mark of that read.
  private held: { mark: ChangeMark; branches: Branch[] } | null = null;
  // The read of every other leaf that follows the note's first showing.
  private listsRead: Promise<void> | null = null;
  private opening: Promise<void> | null = null;
  // With a view that says when the note's first screen is drawn, every other
  // leaf is read after that: on a large workspace the answer and its parsing
  // would otherwise hold that frame back.
  private readonly waitsForView: boolean;
  private shown!: () => void;
  private readonly noteDrawn = new Promise<void>((resolve) => (this.shown = resolve));
  readonly session: EditSession;

  constructor(
    readonly leafId: string | null,
    options: { listsAfterNoteDrawn?: boolean } = {},
  ) {
    this.waitsForView = !!options.listsAfterNoteDrawn;
    this.session = new EditSession({
      failureText: 'Failed to save item:',
      write: async (leaf) => {
        await updateItemWithNotes(leaf);
        return leaf;
      },
    });
  }

  getData = (): EditorWindowData => this.data;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private set(patch: Partial<EditorWindowData>): void {
    this.data = { ...this.data, ...patch };
    this.listeners.forEach((l) => l());
  }

  /**
   * Loads the configuration, opens the database and reads the leaf and the
   * tags (the hashtag rule needs them): the note is shown then. Every other
   * leaf (for references) is read after that (once the view has drawn the
   * note, when it says so), however many there are.
   */
  open(): Promise<void> {
    // The page starts it as early as it can; the window's view asks again.
    return (this.opening ??= this.readAndShow());
  }

  private async readAndShow(): Promise<void> {
    if (!this.leafId) {
      this.set({ loading: false });
      return;
    }
    let mark: ChangeMark | null = null;
    try {
      // The configuration and the database in one host call: every call in a
      // row costs a wait while the page is busy loading its editor.
      const config = await loadConfigAndOpenDatabase();
      const leafTypes = config.item_types?.length ? config.item_types : defaultLeafTypes();
      // Dark mode is read once, here.
      applyDarkMode(!!config.dark_mode);
      this.branchOrder = config.branch_order ?? [];
      this.set({ leafTypes });
      const taken = await currentMark();
      const [leaf, tags] = await Promise.all([getItem(this.leafId), getAllTags()]);
      if (leaf) {
        mark = taken;
        this.session.load(leaf);
        this.set({ allTags: tags, leafsLoading: true });
      }
    } catch (error) {
      console.error('Failed to load item:', error);
    } finally {
      this.set({ loading: false });
    }
    if (mark) {
      if (this.waitsForView) await this.noteDrawn;
      this.listsRead = this.readLists(mark);
      await this.listsRead;
    }
  }

  /** The view has drawn the note's first screen. */
  noteShown(): void {
    this.shown();
  }

  /** Resolves once the view has drawn the note's first screen. */
  whenNoteShown(): Promise<void> {
    return this.noteDrawn;
  }

  /** Every leaf, read once the note is shown; the mark is the one taken before the note was read. */
  private async readLists(mark: ChangeMark): Promise<void> {
    try {
      const branches = await getAllClients();
      this.held = { mark, branches };
      this.set({ allLeafs: leafsOf(orderByConfig(branches, this.branchOrder)) });
    } catch (error) {
      // The next focus reads them again (nothing is held).
      console.error('Failed to load item:', error);
    } finally {
      this.set({ leafsLoading: false });
    }
  }

  /**
   * The window got the focus again: catch up with writes of other windows.
   * Nothing written since the last read costs one statement; otherwise the
   * leaf is read again only when a write touched it, and the other leafs and
   * the tags only as far as writes touched them.
   */
  async reloadOnFocus(): Promise<void> {
    if (this.data.loading || !this.session.getState().leaf || !this.leafId) return;
    const id = this.leafId;
    try {
      await this.listsRead;
      const mark = await currentMark();
      const held = this.held;
      if (held && sameMark(held.mark, mark)) return;
      const changes = held ? await readChangesSince(held.mark) : null;
      let found = true;
      if (!changes || changes.leafs.has(id)) {
        await this.session.reload(async () => {
          const leaf = await getItem(id);
          found = !!leaf;
          return leaf;
        });
      }
      if (!found) return;
      let branches: Branch[];
      if (held && changes) branches = applyChanges(held.branches, changes);
      else branches = await getAllClients();
      this.held = { mark: changes ? changes.mark : mark, branches };
      const allTags = !changes || changes.tags ? await getAllTags() : this.data.allTags;
      this.set({ allLeafs: leafsOf(orderByConfig(branches, this.branchOrder)), allTags });
    } catch (error) {
      console.error('Failed to reload item on focus:', error);
    }
  }

  /** The editor's hashtags changed the leaf's tags: write them at once, with the stored fields. */
  async tagsChanged(list: Tag[]): Promise<void> {
    let { tags, fresh } = resolveTags(list, this.data.allTags);
    try {
      if (fresh.length > 0) {
        for (const tag of fresh) await createTag(tag);
        // Another window may have made a tag of that name meanwhile.
        const known = await getAllTags();
        this.set({ allTags: known });
        tags = resolveTags(list, known).tags;
      }
    } catch (error) {
      console.error('Failed to save item:', error);
      return;
    }
    await this.session.writeLeaf((s) => ({ ...s.leaf!, tags, updatedAt: new Date() }));
  }

  /** Tags the editor made itself and no longer uses. */
  async droppedAutoTags(ids: string[]): Promise<void> {
    for (const id of ids) {
      try {
        await deleteTag(id);
      } catch {
        // A tag that could not be deleted stays; the others still go.
      }
    }
    this.set({ allTags: this.data.allTags.filter((t) => !ids.includes(t.id)) });
  }

  /** A reference's menu changed another leaf (or this one). */
  async updateLeaf(leaf: Leaf): Promise<void> {
    const saved: Leaf = { ...leaf, updatedAt: new Date() };
    try {
      await updateItem(saved);
    } catch (error) {
      console.error('Failed to update item:', error);
      return;
    }
    this.set({ allLeafs: this.data.allLeafs.map((l) => (l.id === saved.id ? saved : l)) });
    this.session.storedLeafChanged(saved);
  }

  openInNewWindow(leaf: Leaf): Promise<void> {
    return openLeafWindow(leaf);
  }
}

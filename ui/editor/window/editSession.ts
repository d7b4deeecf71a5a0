// The edit state of one leaf shown in a note editor, with its one save timer.
// Both the editor window and the main window's note editor dialog drive one
// of these; they differ only in how a leaf is written and in a few triggers.
// Pure and timer-driven, so the save rules can be checked with fake timers.
// It always holds the leaf with its body, read before the editor shows it.
import type { Leaf, LeafWithNotes, Tag } from '@store/records';
import { DocumentKeyCache, sameDocument } from './documentKey';
import { flushEditorReports } from '../editor/pendingReports';

/** After the last edit of the title or the type. */
export const HEADER_SAVE_DELAY_MS = 2000;
/** After the last change of the document. */
export const CONTENT_SAVE_DELAY_MS = 60000;

export interface EditSessionState {
  /** The leaf as last loaded or written. */
  leaf: LeafWithNotes | null;
  /** The document text last given to or reported by the editor. */
  document: string;
  title: string;
  typeId: string;
  /** The tags last reported by the editor (or the leaf's). */
  tags: Tag[];
  unsaved: boolean;
  /** The document text last written or loaded. */
  lastSaved: string;
  /** Set on every load; the editor's first report after it may be the echo. */
  firstChange: boolean;
  /** Raised when the editor must start again from `document` (a template). */
  generation: number;
  /** Why the last write failed; null once a write succeeds. Shown to the user. */
  saveError: string | null;
}

export interface EditSessionOptions {
  /** Writes the leaf and resolves with the version now stored; rejects on failure. */
  write: (leaf: LeafWithNotes) => Promise<LeafWithNotes>;
  /** Logged with the error when a save fails; null when the writer logs itself. */
  failureText: string | null;
  now?: () => Date;
}

const EMPTY: EditSessionState = {
  leaf: null,
  document: '',
  title: '',
  typeId: '',
  tags: [],
  unsaved: false,
  lastSaved: '',
  firstChange: true,
  generation: 0,
  saveError: null,
};

export class EditSession {
  private state: EditSessionState = EMPTY;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private listeners = new Set<() => void>();
  // Writes and reloads run one after the other, so a reload never reads
  // the database between a save's start and its end.
  private queue: Promise<unknown> = Promise.resolve();
  // What the last write sent, to recognise our own write coming back.
  private lastWritten: LeafWithNotes | null = null;
  private lastSavedKey = new DocumentKeyCache();

  constructor(private readonly options: EditSessionOptions) {}

  getState = (): EditSessionState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private set(patch: Partial<EditSessionState>): void {
    this.state = { ...this.state, ...patch };
    this.listeners.forEach((l) => l());
  }

  private now(): Date {
    return this.options.now?.() ?? new Date();
  }

  /** A pending timed save, for tests and for the close rule. */
  get pendingSave(): boolean {
    return this.timer !== null;
  }

  private cancelTimer(): void {
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
  }

  private restartTimer(delay: number): void {
    this.cancelTimer();
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.save();
    }, delay);
  }

  /** Shows a leaf from scratch: everything comes from the record. */
  load(leaf: LeafWithNotes): void {
    // A report the editor still owes belongs to what it showed before.
    flushEditorReports();
    this.cancelTimer();
    this.lastWritten = null;
    const notes = leaf.notes ?? '';
    this.set({
      leaf,
      document: notes,
      title: leaf.title,
      typeId: leaf.typeId,
      tags: leaf.tags,
      unsaved: false,
      lastSaved: notes,
      firstChange: true,
      saveError: null,
    });
  }

  /**
   * A new version of the shown leaf arrived from outside (the main window's
   * state after a save or a reload). Our own write coming back only confirms
   * what was saved and keeps whatever was typed while it was under way;
   * anything else resets the state from the record.
   */
  follow(leaf: LeafWithNotes): void {
    const { leaf: current } = this.state;
    if (current && leaf.id === current.id && (this.isOwnWrite(leaf) || sameVersion(leaf, current))) {
      const notes = leaf.notes ?? '';
      this.set({
        leaf,
        lastSaved: notes,
        unsaved: this.differsFrom(leaf, notes, this.state),
      });
      return;
    }
    this.load(leaf);
  }

  private isOwnWrite(leaf: LeafWithNotes): boolean {
    const sent = this.lastWritten;
    return (
      !!sent &&
      sent.id === leaf.id &&
      sent.title === leaf.title &&
      sent.typeId === leaf.typeId &&
      sameDocument(sent.notes, leaf.notes ?? '')
    );
  }

  private differsFrom(
    leaf: LeafWithNotes,
    lastSaved: string,
    s: Pick<EditSessionState, 'document' | 'title' | 'typeId'>,
  ): boolean {
    return !sameDocument(s.document, lastSaved) || s.title !== leaf.title || s.typeId !== leaf.typeId;
  }

  setTitle(title: string): void {
    this.set({ title, unsaved: true });
    this.restartTimer(HEADER_SAVE_DELAY_MS);
  }

  setTypeId(typeId: string): void {
    this.set({ typeId, unsaved: true });
    this.restartTimer(HEADER_SAVE_DELAY_MS);
  }

  /** The editor reported its document. */
  editorChanged(text: string): void {
    // The editor writes its documents in the stored form already, so only
    // the last saved text needs reading (once per saved text, not per key).
    const lastSaved = this.state.lastSaved;
    const same = text === lastSaved || text === this.lastSavedKey.of(lastSaved);
    if (this.state.firstChange) {
      this.set({ firstChange: false });
      if (same) return;
    }
    this.set({ document: text, unsaved: !same });
    this.restartTimer(CONTENT_SAVE_DELAY_MS);
  }

  /** A template's content replaces the body; nothing is written until a save trigger. */
  replaceDocument(text: string): void {
    flushEditorReports();
    this.set({ document: text, unsaved: true, generation: this.state.generation + 1 });
  }

  setTags(tags: Tag[]): void {
    this.set({ tags });
  }

  /**
   * Writes the current document, title and type when any differs from what
   * is stored. Resolves true when nothing was left to write or the write
   * succeeded.
   */
  save(): Promise<boolean> {
    flushEditorReports();
    this.cancelTimer();
    return this.enqueue(async () => {
      const s = this.state;
      if (!s.leaf) return true;
      if (!this.differsFrom(s.leaf, s.lastSaved, s)) {
        // Nothing to write; a title typed and typed back is no change.
        if (s.unsaved) this.set({ unsaved: false });
        return true;
      }
      return this.writeCurrent();
    });
  }

  /** Writes the current state whatever it is (the dialog losing the focus). */
  saveAtOnce(): Promise<boolean> {
    flushEditorReports();
    this.cancelTimer();
    return this.enqueue(() => (this.state.leaf ? this.writeCurrent() : Promise.resolve(true)));
  }

  /** Closing, hiding, losing the focus: write what is unsaved, now. */
  flush(): Promise<boolean> {
    flushEditorReports();
    if (!this.state.unsaved && !this.timer) return this.queue.then(() => true);
    return this.save();
  }

  /** Writes a leaf built by the caller (tag changes) and takes it as the stored version. */
  writeLeaf(build: (s: EditSessionState) => LeafWithNotes): Promise<boolean> {
    return this.enqueue(() => (this.state.leaf ? this.write(build(this.state)) : Promise.resolve(false)));
  }

  /**
   * Another write changed the stored fields but not the notes (a reference's
   * menu): the notes stay the ones this session holds.
   */
  storedLeafChanged(leaf: Leaf): void {
    const current = this.state.leaf;
    if (current?.id === leaf.id) this.set({ leaf: { ...leaf, notes: current.notes } });
  }

  /**
   * Reload on focus: adopt the stored version when it differs from what this
   * session last saved or loaded. Adopting drops the pending timed save: it
   * would only carry content from before the adoption, and the adopted
   * version is what the user now sees.
   */
  reload(read: () => Promise<LeafWithNotes | null>): Promise<boolean> {
    return this.enqueue(async () => {
      const fresh = await read();
      // Typing reported after the adoption would count as a change of it.
      flushEditorReports();
      const s = this.state;
      if (!fresh || !s.leaf) return false;
      const changed =
        !sameDocument(fresh.notes ?? '', s.lastSaved) || fresh.title !== s.leaf.title || fresh.typeId !== s.leaf.typeId;
      if (!changed) return false;
      this.load(fresh);
      return true;
    });
  }

  dispose(): void {
    this.cancelTimer();
    this.listeners.clear();
  }

  private writeCurrent(): Promise<boolean> {
    const s = this.state;
    return this.write({ ...s.leaf!, notes: s.document, title: s.title, typeId: s.typeId, tags: s.tags, updatedAt: this.now() });
  }

  private async write(leaf: LeafWithNotes): Promise<boolean> {
    this.lastWritten = leaf;
    try {
      const stored = await this.options.write(leaf);
      // The database now holds these notes; edits made while the write was
      // under way stay unsaved (their own timer is already running).
      this.set({
        leaf: stored,
        lastSaved: leaf.notes,
        tags: stored.tags,
        unsaved: this.differsFrom(stored, leaf.notes, this.state),
        saveError: null,
      });
      return true;
    } catch (error) {
      this.logFailure(error);
      // The typing stays in the session (still unsaved) so a later try can write it.
      this.set({ unsaved: true, saveError: failureMessage(error) });
      return false;
    }
  }

  private logFailure(error: unknown): void {
    if (this.options.failureText) console.error(this.options.failureText, error);
  }

  private enqueue<T>(task: () => Promise<T>): Promise<T> {
    const run = this.queue.then(task, task);
    this.queue = run.catch(() => undefined);
    return run;
  }
}

function failureMessage(error: unknown): string {
  const reason = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  // Reasons come without a full stop ("disk I/O error"); the bar adds a sentence after.
  return reason ? `The note could not be saved: ${reason}${/[.!?]$/.test(reason) ? '' : '.'}` : 'The note could not be saved.';
}

function sameVersion(a: LeafWithNotes, b: LeafWithNotes): boolean {
  return (
    a.title === b.title &&
    a.typeId === b.typeId &&
    a.updatedAt?.getTime?.() === b.updatedAt?.getTime?.() &&
    sameDocument(a.notes ?? '', b.notes ?? '')
  );
}

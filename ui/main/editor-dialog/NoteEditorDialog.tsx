// The note editor dialog: almost the whole window below the title bar, the
// leaf's type and title over the note editor, saving on its timer, on demand,
// on close and when the window loses the focus, is hidden or unloads. A close
// whose save fails keeps the dialog open with the typing and the reason.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import * as RadixDialog from '@radix-ui/react-dialog';
import type { Leaf, Tag, Template } from '@store/records';
import { NoteEditor } from '@editor/NoteEditor';
import { EDITOR_POPUP_ATTRIBUTE } from '@editor/editor/menuContext';
import { flushEditorReports } from '@editor/editor/pendingReports';
import { registerBeforeClose } from '@common/beforeClose';
import { SaveFailureBar } from '@editor/window/SaveFailureBar';
import { handleOpenInNewWindow, handleUpdateItem } from '../leafs/leafActions';
import { findBranchOfLeaf } from '../leafs/workspaceLeafs';
import { handleDroppedAutoTags } from '../tags/tagActions';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { createDialogSession, withBody } from './dialogSession';
import { createLeafInBranchOf } from './createLeafInBranch';
import { DialogHead } from './DialogHead';
import { TITLE_BAR_ATTRIBUTE, TITLE_BAR_HEIGHT_VARIABLE } from '../frame/titleBarArea';

const insideEditorPopup = (target: EventTarget | null) =>
  target instanceof Element && !!target.closest(`[${EDITOR_POPUP_ATTRIBUTE}]`);
// The window's title bar stays the window's: pressing it never closes the dialog.
const insideTitleBar = (target: EventTarget | null) =>
  target instanceof Element && !!target.closest(`[${TITLE_BAR_ATTRIBUTE}]`);
const keepsDialogOpen = (target: EventTarget | null) => insideEditorPopup(target) || insideTitleBar(target);

// Centred in the area below the title bar (its height is 0 without one).
const BAR = `var(${TITLE_BAR_HEIGHT_VARIABLE}, 0px)`;
const PLACEMENT = {
  top: `calc(50% + ${BAR} / 2)`,
  height: `calc((100vh - ${BAR}) * 0.95)`,
};

export function NoteEditorDialog() {
  const editorOpen = useWorkspace((s) => s.editorOpen);
  const editingItem = useWorkspace((s) => s.editingItem);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const allTags = useWorkspace((s) => s.allTags);
  const templates = useWorkspace((s) => s.templates);
  const branches = useWorkspace((s) => s.branches);
  const allRead = useWorkspace((s) => s.allRead);

  const session = useRef(createDialogSession()).current;
  const s = useSyncExternalStore(session.subscribe, session.getState);
  const menuOpen = useRef(false);
  // A leaf opened in the first moment after start-up waits until every leaf
  // is read: the dialog starts from the complete record and is not swapped
  // onto a new one while the user types.
  const open = editorOpen && !!editingItem && allRead;

  // Opening starts from the record and its body, read now; while open, the
  // fields follow the record. The editor is drawn only once the session
  // holds this opening's leaf.
  const [readyFor, setReadyFor] = useState<string | null>(null);
  const wasOpen = useRef(false);
  // Each change of the record starts one read; only the latest one counts.
  const reads = useRef(0);
  useLayoutEffect(() => {
    if (!open) {
      wasOpen.current = false;
      reads.current++;
      setReadyFor(null);
      return;
    }
    const opening = !wasOpen.current;
    wasOpen.current = true;
    const read = ++reads.current;
    const record = editingItem!;
    withBody(session, record).then(
      (leaf) => {
        if (read !== reads.current) return;
        if (!leaf) {
          // Deleted by another window while the record still showed it.
          if (opening) setWorkspace({ editorOpen: false });
          return;
        }
        if (opening) session.load(leaf);
        else session.follow(leaf);
        setReadyFor(leaf.id);
      },
      (error: unknown) => console.error('Failed to load item:', error),
    );
  }, [open, editingItem, session]);

  useEffect(() => {
    if (!open) return;
    const onBlur = () => {
      // Typing from just before the switch counts too.
      flushEditorReports();
      if (session.getState().unsaved) void session.saveAtOnce();
    };
    // A reload or a closed tab ends the page before any timer: the only
    // chance to write is now (the native window waits for before-close too).
    const onLeave = () => void session.flush();
    const onVisibility = () => document.visibilityState === 'hidden' && onLeave();
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      onLeave();
      // After a failed save a browser tab can still be kept: ask first.
      if (session.getState().saveError) event.preventDefault();
    };
    window.addEventListener('blur', onBlur);
    window.addEventListener('pagehide', onLeave);
    window.addEventListener('beforeunload', onBeforeUnload);
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      window.removeEventListener('blur', onBlur);
      window.removeEventListener('pagehide', onLeave);
      window.removeEventListener('beforeunload', onBeforeUnload);
      document.removeEventListener('visibilitychange', onVisibility);
    };
  }, [open, session]);

  // Closing the main window: it waits for what the dialog has unsaved and
  // for a write still under way, also one the dialog's own Close started.
  useEffect(() => registerBeforeClose(() => session.flush()), [session]);

  // Close, Escape and a press outside: the dialog goes only once its save
  // has gone through; a failed one keeps it open with the reason shown.
  const close = useCallback(async () => {
    if (await session.flush()) setWorkspace({ editorOpen: false });
  }, [session]);
  const closeWithoutSaving = useCallback(() => {
    const { leaf } = session.getState();
    // Back to the stored version, so no later trigger writes the dropped text.
    if (leaf) session.load(leaf);
    setWorkspace({ editorOpen: false });
  }, [session]);

  const leafId = editingItem?.id;
  const { branchLeafs, otherLeafs } = useMemo(() => {
    if (!leafId) return { branchLeafs: [], otherLeafs: [] };
    const branch = findBranchOfLeaf(branches, leafId);
    return {
      branchLeafs: (branch?.leafs ?? []).filter((l) => l.id !== leafId),
      otherLeafs: branches.flatMap((b) => b.leafs).filter((l) => l.id !== leafId),
    };
  }, [branches, leafId]);

  const onChange = useCallback((text: string) => session.editorChanged(text), [session]);
  const onTagsChange = useCallback(
    (tags: Tag[]) => {
      session.setTags(tags);
      void session.writeLeaf((st) => ({
        ...st.leaf!,
        notes: st.document,
        title: st.title,
        typeId: st.typeId,
        tags,
        updatedAt: new Date(),
      }));
    },
    [session],
  );
  const onCreateLeaf = useCallback(
    (typeId: string, title: string) => (leafId ? createLeafInBranchOf(leafId, typeId, title) : undefined),
    [leafId],
  );
  const onUpdateLeaf = useCallback((leaf: Leaf) => handleUpdateItem(leaf), []);
  const onOpenInNewWindow = useCallback((leaf: Leaf) => handleOpenInNewWindow(leaf), []);
  const onDropped = useCallback((ids: string[]) => handleDroppedAutoTags(ids), []);
  const onMenuOpenChange = useCallback((isOpen: boolean) => {
    menuOpen.current = isOpen;
  }, []);
  const applyTemplate = useCallback((t: Template) => session.replaceDocument(t.content), [session]);

  return (
    <RadixDialog.Root open={open} onOpenChange={(next) => !next && void close()}>
      <RadixDialog.Portal>
        <RadixDialog.Content
          aria-describedby={undefined}
          style={PLACEMENT}
          className="fixed left-1/2 z-40 flex w-[98vw] -translate-x-1/2 -translate-y-1/2 flex-col overflow-hidden rounded-lg border border-gray-200 bg-white text-gray-900 shadow-2xl focus:outline-none dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
          onEscapeKeyDown={(e) => {
            if (menuOpen.current) e.preventDefault();
          }}
          onPointerDownOutside={(e) => {
            if (keepsDialogOpen(e.target)) e.preventDefault();
          }}
          onFocusOutside={(e) => {
            if (keepsDialogOpen(e.target)) e.preventDefault();
          }}
        >
          <RadixDialog.Title className="sr-only">Edit Note</RadixDialog.Title>
          {open && s.leaf && readyFor === s.leaf.id && (
            <>
              <DialogHead
                leafTypes={leafTypes}
                typeId={s.typeId}
                title={s.title}
                templates={templates}
                unsaved={s.unsaved}
                onTypeChange={(id) => session.setTypeId(id)}
                onTitleChange={(t) => session.setTitle(t)}
                onApplyTemplate={applyTemplate}
              />
              {s.saveError && (
                <SaveFailureBar message={s.saveError} onRetry={() => void session.save()} onDiscard={closeWithoutSaving} />
              )}
              <NoteEditor
                key={`${s.leaf.id}:${s.generation}`}
                className="min-h-0 flex-1"
                initialValue={s.document}
                onChange={onChange}
                allLeafs={otherLeafs}
                currentBranchLeafs={branchLeafs}
                leafTypes={leafTypes}
                allTags={allTags}
                currentLeaf={s.leaf}
                onCreateLeaf={onCreateLeaf}
                onUpdateLeaf={onUpdateLeaf}
                onOpenInNewWindow={onOpenInNewWindow}
                onTagsChange={onTagsChange}
                onDroppedAutoTags={onDropped}
                onMenuOpenChange={onMenuOpenChange}
              />
              <div className="flex justify-end gap-2 border-t border-gray-200 px-4 py-2 dark:border-gray-700">
                {s.unsaved && (
                  <button
                    type="button"
                    className="rounded bg-blue-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-blue-700"
                    onClick={() => void session.save()}
                  >
                    Save Now
                  </button>
                )}
                <button
                  type="button"
                  className="rounded border border-gray-300 px-3 py-1.5 text-sm hover:bg-gray-100 dark:border-gray-600 dark:hover:bg-gray-800"
                  onClick={() => void close()}
                >
                  Close
                </button>
              </div>
            </>
          )}
        </RadixDialog.Content>
      </RadixDialog.Portal>
    </RadixDialog.Root>
  );
}

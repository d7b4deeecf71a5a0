// The note editor dialog: almost the whole window, the leaf's type and title
// over the note editor, saving on its timer, on demand, on close and when the
// window loses the focus or closes.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import * as RadixDialog from '@radix-ui/react-dialog';
import type { Leaf, Tag, Template } from '@store/records';
import { NoteEditor } from '@editor/NoteEditor';
import { EDITOR_POPUP_ATTRIBUTE } from '@editor/editor/menuContext';
import { flushEditorReports } from '@editor/editor/pendingReports';
import { registerBeforeClose } from '@common/beforeClose';
import { handleOpenInNewWindow, handleUpdateItem } from '../leafs/leafActions';
import { findBranchOfLeaf } from '../leafs/workspaceLeafs';
import { handleDroppedAutoTags } from '../tags/tagActions';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { createDialogSession, withBody } from './dialogSession';
import { createLeafInBranchOf } from './createLeafInBranch';
import { DialogHead } from './DialogHead';

const insideEditorPopup = (target: EventTarget | null) =>
  target instanceof Element && !!target.closest(`[${EDITOR_POPUP_ATTRIBUTE}]`);

export function NoteEditorDialog() {
  const editorOpen = useWorkspace((s) => s.editorOpen);
  const editingItem = useWorkspace((s) => s.editingItem);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const allTags = useWorkspace((s) => s.allTags);
  const templates = useWorkspace((s) => s.templates);
  const branches = useWorkspace((s) => s.branches);

  const session = useRef(createDialogSession()).current;
  const s = useSyncExternalStore(session.subscribe, session.getState);
  const menuOpen = useRef(false);
  const open = editorOpen && !!editingItem;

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
    window.addEventListener('blur', onBlur);
    return () => window.removeEventListener('blur', onBlur);
  }, [open, session]);

  // Closing the main window: it waits for what the dialog has unsaved and
  // for a write still under way, also one the dialog's own Close started.
  useEffect(() => registerBeforeClose(() => session.flush()), [session]);

  const close = useCallback(() => {
    void session.flush();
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
    <RadixDialog.Root open={open} onOpenChange={(next) => !next && close()}>
      <RadixDialog.Portal>
        <RadixDialog.Content
          aria-describedby={undefined}
          className="fixed left-1/2 top-1/2 z-40 flex h-[95vh] max-h-[98vh] w-[98vw] -translate-x-1/2 -translate-y-1/2 flex-col overflow-hidden rounded-lg border border-gray-200 bg-white text-gray-900 shadow-2xl focus:outline-none dark:border-gray-700 dark:bg-gray-900 dark:text-gray-100"
          onEscapeKeyDown={(e) => {
            if (menuOpen.current) e.preventDefault();
          }}
          onPointerDownOutside={(e) => {
            if (insideEditorPopup(e.target)) e.preventDefault();
          }}
          onFocusOutside={(e) => {
            if (insideEditorPopup(e.target)) e.preventDefault();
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
                  onClick={close}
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

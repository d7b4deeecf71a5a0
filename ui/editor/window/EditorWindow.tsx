// The editor window page (/editor?id=): one leaf, its header and the note editor.
import { useCallback, useEffect, useMemo, useSyncExternalStore } from 'react';
import type { Tag } from '@store/records';
import { NoteEditor } from '../NoteEditor';
import { EditorWindowModel } from './editorWindowModel';
import { editorHeaderTint } from './headerTint';
import { Spinner } from './Spinner';
import { WindowTypeSelect } from './WindowTypeSelect';
import { installWindowLifecycle } from './windowLifecycle';
import { SaveFailureBar } from './SaveFailureBar';
import { afterNextPaint } from '../editor/frames';
import { HEADER_CLASS, TITLE_CLASS, TITLE_PLACEHOLDER, WINDOW_CLASS } from './windowStyle';

export function EditorWindow({ model }: { model: EditorWindowModel }) {
  const data = useSyncExternalStore(model.subscribe, model.getData);
  const s = useSyncExternalStore(model.session.subscribe, model.session.getState);
  const session = model.session;

  useEffect(() => {
    void model.open();
    return installWindowLifecycle(model);
  }, [model]);

  useEffect(() => {
    if (!data.loading) {
      // Smoke tests and benchmarks wait for this mark: the page is drawn.
      document.documentElement.dataset.vantrelReady = 'true';
      // The editor has built the note's first part in its own effects (they
      // run before this one): once that frame is drawn, the rest may be read.
      afterNextPaint(() => model.noteShown());
    }
  }, [data.loading, model]);

  const otherLeafs = useMemo(() => data.allLeafs.filter((l) => l.id !== model.leafId), [data.allLeafs, model.leafId]);
  const onChange = useCallback((text: string) => session.editorChanged(text), [session]);
  const onTagsChange = useCallback((tags: Tag[]) => void model.tagsChanged(tags), [model]);
  const onDropped = useCallback((ids: string[]) => model.droppedAutoTags(ids), [model]);
  const onUpdateLeaf = useCallback((leaf: Parameters<typeof model.updateLeaf>[0]) => model.updateLeaf(leaf), [model]);
  const onOpen = useCallback((leaf: Parameters<typeof model.openInNewWindow>[0]) => model.openInNewWindow(leaf), [model]);

  if (data.loading) return <Spinner text="Loading note..." />;
  if (!s.leaf) {
    return (
      <div className="flex h-full items-center justify-center text-gray-600 dark:text-gray-300">
        <p>Note not found</p>
      </div>
    );
  }

  return (
    <div className={WINDOW_CLASS}>
      <header
        className={HEADER_CLASS}
        style={{ background: editorHeaderTint(data.leafTypes, s.typeId) }}
      >
        <WindowTypeSelect typeId={s.typeId} leafTypes={data.leafTypes} onChange={(id) => session.setTypeId(id)} />
        <input
          aria-label="Title"
          className={TITLE_CLASS}
          placeholder={TITLE_PLACEHOLDER}
          value={s.title}
          onChange={(e) => session.setTitle(e.target.value)}
        />
        {s.unsaved && (
          <>
            <span className="text-xs text-amber-600 dark:text-amber-400">Unsaved</span>
            <button
              type="button"
              className="rounded bg-blue-600 px-2 py-1 text-xs font-medium text-white hover:bg-blue-700"
              onClick={() => void session.save()}
            >
              Save
            </button>
          </>
        )}
      </header>
      {s.saveError && <SaveFailureBar message={s.saveError} onRetry={() => void session.save()} />}
      <NoteEditor
        className="min-h-0 flex-1"
        initialValue={s.document}
        onChange={onChange}
        allLeafs={otherLeafs}
        currentBranchLeafs={otherLeafs}
        leafsLoading={data.leafsLoading}
        leafTypes={data.leafTypes}
        allTags={data.allTags}
        currentLeaf={s.leaf}
        onUpdateLeaf={onUpdateLeaf}
        onOpenInNewWindow={onOpen}
        onTagsChange={onTagsChange}
        onDroppedAutoTags={onDropped}
      />
    </div>
  );
}

// Keeps the edited leaf's tags equal to its hashtags (600 ms after the last
// change, the loading of the body included) and draws hashtags that name a
// known or just made tag as linked.
import { useEffect, useRef } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { useLeafContext } from '../editor/leafContext';
import { HashtagTagSync } from '../hashtags/tagSync';
import { hashtagName } from '../hashtags/hashtagRule';
import { LOAD_TAG } from './DocumentSyncPlugin';
import { isBuilding } from '../editor/building';

const LINKED_CLASS = 've-hashtag-linked';

/** Hashtags drawn in the text area, picture captions included, sticky notes not. */
function shownHashtags(root: HTMLElement | null): HTMLElement[] {
  if (!root) return [];
  return [...root.querySelectorAll<HTMLElement>('.ve-hashtag')].filter((el) => !el.closest('.ve-sticky'));
}

export function HashtagSyncPlugin() {
  const [editor] = useLexicalComposerContext();
  const { currentLeaf, allTags, onTagsChange, onDroppedAutoTags } = useLeafContext();
  const live = useRef({ currentLeaf, allTags, onTagsChange, onDroppedAutoTags });
  live.current = { currentLeaf, allTags, onTagsChange, onDroppedAutoTags };
  const syncing = !!currentLeaf && !!onTagsChange;
  const sync = useRef<HashtagTagSync | null>(null);
  if (syncing && sync.current === null) sync.current = new HashtagTagSync(currentLeaf.tags);

  const paint = useRef(() => {
    const known = new Set(live.current.allTags.map((t) => t.name.toLowerCase()));
    for (const el of shownHashtags(editor.getRootElement())) {
      const name = hashtagName(el.textContent ?? '');
      el.classList.toggle(LINKED_CLASS, known.has(name.toLowerCase()) || !!sync.current?.isPending(name));
    }
  }).current;

  useEffect(() => {
    const state = sync.current;
    const names = () => shownHashtags(editor.getRootElement()).map((el) => hashtagName(el.textContent ?? ''));
    // The hashtags last drawn, and those the last sync (or the loading) saw.
    let seen = names();
    let synced = seen.join('\n');
    const report = (current: string[]) => {
      if (!state) return;
      synced = current.join('\n');
      const { tags, dropped } = state.sync(current, live.current.allTags);
      if (dropped.length > 0) void live.current.onDroppedAutoTags?.(dropped);
      if (tags) live.current.onTagsChange?.(tags);
    };
    const fire = () => {
      if (!editor.getRootElement()?.isConnected) return;
      // Only the start of a long note is built yet: its hashtags are not all the note's.
      if (isBuilding(editor)) {
        state?.restart(fire);
        return;
      }
      report(names());
      paint();
    };
    if (state) {
      // The body is already in place: this editor starts from it.
      state.bodyLoaded(live.current.currentLeaf?.tags ?? [], seen);
      state.restart(fire);
    }
    const stop = editor.registerUpdateListener(({ dirtyElements, dirtyLeaves, tags }) => {
      paint();
      seen = names();
      if (!state) return;
      if (tags.has(LOAD_TAG)) {
        state.bodyLoaded(live.current.currentLeaf?.tags ?? [], seen);
        synced = seen.join('\n');
      }
      if (dirtyElements.size > 0 || dirtyLeaves.size > 0) state.restart(fire);
    });
    return () => {
      stop();
      // Closing within the wait after a hashtag changed: sync now, so that a
      // tag this editor made and dropped does not stay behind.
      if (state?.isWaiting() && !isBuilding(editor) && seen.join('\n') !== synced) report(seen);
      state?.cancel();
    };
  }, [editor, paint]);

  useEffect(() => {
    sync.current?.tagsKnown(allTags);
    paint();
  }, [allTags, paint]);

  return null;
}

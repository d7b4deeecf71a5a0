// The loading rule and the change report: the two halves of the contract
// between the note editor and its host.
import { useEffect, useRef } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { CLEAR_HISTORY_COMMAND } from 'lexical';
import { DocumentBuild } from '../document/load';
import { serializeEditor } from '../document/serialize';
import { decideLoad } from '../editor/loadingRule';
import { addPendingReport } from '../editor/pendingReports';
import { setBuilding } from '../editor/building';
import { afterNextPaint, nextTask } from '../editor/frames';
import { FIRST_PART_BLOCKS } from '../editor/firstPart';

/** Typing pauses this long before the editor reports its document. */
export const REPORT_PAUSE_MS = 150;
/** While typing goes on without a pause, a report still comes this often. */
export const REPORT_MAX_WAIT_MS = 1000;

export const LOAD_TAG = 'vantrel-load';

/** A stored document with more top-level blocks than this is built in parts, these first. */
export { FIRST_PART_BLOCKS };
// Every frame between two parts costs the drawing of the page (in the native
// web view under load 100–250 ms), so the parts grow quickly: each at most
// four times the one before, aiming at this much work, never smaller.
const PART_BUDGET_MS = 200;
const PART_GROWTH = 4;

/** How many earlier reports are still recognised when handed back. */
const KEPT_REPORTS = 20;

export interface DocumentSyncProps {
  initialValue?: string;
  onChange?: (text: string) => void;
  /**
   * Called once the first value has been applied; for a note built in parts
   * only if the focus is still where it was when its start was drawn.
   */
  onLoaded?: () => void;
}

export function DocumentSyncPlugin({ initialValue, onChange, onLoaded }: DocumentSyncProps) {
  const [editor] = useLexicalComposerContext();
  const lastApplied = useRef<string | null>(null);
  const lastReported = useRef<string | null>(null);
  // Reports a host may still hand back after newer ones went out (its
  // round trip through a save or a store can overtake the typing). Loading
  // one would put back an older version of this very editor's content.
  const earlierReports = useRef<string[]>([]);
  // A stored JSON body that is no document is shown as readable text; until
  // the user really edits it, the editor reports the stored text itself so
  // that no host stores the readable view in its place.
  const unreadable = useRef<{ original: string; shown: string } | null>(null);
  const onChangeRef = useRef(onChange);
  onChangeRef.current = onChange;
  const onLoadedRef = useRef(onLoaded);
  onLoadedRef.current = onLoaded;
  // The build of a long document still under way.
  const building = useRef<{ stop: () => void } | null>(null);
  const loadedOnce = useRef(false);

  // The document is built in a passive effect of the editor's last plugin, so
  // the frame around it is drawn first and every other plugin has already
  // registered its node transforms: a transform registered after the load
  // would make the framework run it once more over every node of the
  // document. The load itself runs no transform (see DocumentBuild), and a
  // transform that reshaped stored text (turning "#tags" into a hashtag
  // node) would make every opening a change; the stored-documents test
  // guards against that.
  //
  // A long document is built in parts: its first blocks at once, so the
  // first screen is drawn without laying out the whole note, the rest a part
  // per frame. Until the last part is in, the editor is read-only and reports
  // nothing (not even when asked to deliver its reports): what it holds is
  // not the note, and a report of it would be saved as the note.
  useEffect(() => {
    const value = initialValue;
    let decision;
    // A build cut short (by a new value or a remount) starts again.
    if (building.current) decision = 'load';
    else if (value !== undefined && lastApplied.current !== null && (value === lastReported.current || earlierReports.current.includes(value)))
      decision = 'remember';
    else decision = decideLoad(value, lastApplied.current, () => serializeEditor(editor));
    if (decision === 'ignore') return;
    lastApplied.current = value!;
    if (decision === 'remember') return;
    if (building.current) {
      building.current.stop();
      building.current = null;
      setBuilding(editor, false);
    }

    const build = new DocumentBuild(editor, value!, LOAD_TAG);
    // Where the focus was once the first part was drawn: a note built in
    // parts does not take the focus from where the user has moved it since.
    let focusShown: Element | null | undefined;
    const finish = () => {
      editor.dispatchCommand(CLEAR_HISTORY_COMMAND, undefined);
      const shown = serializeEditor(editor);
      unreadable.current = build.kind === 'unreadable' ? { original: value!, shown } : null;
      // The echo: hosts recognise it by comparing with what they gave.
      lastReported.current = unreadable.current ? value! : shown;
      onChangeRef.current?.(lastReported.current);
      if (!loadedOnce.current) {
        loadedOnce.current = true;
        if (focusShown === undefined || document.activeElement === focusShown) onLoadedRef.current?.();
      }
    };
    if (build.blockCount <= FIRST_PART_BLOCKS) {
      build.appendNext(Infinity);
      finish();
      return;
    }
    const wasEditable = editor.isEditable();
    editor.setEditable(false);
    setBuilding(editor, true);
    let stopped = false;
    let partSize = FIRST_PART_BLOCKS;
    let partsBuilt = 0;
    const step = () => {
      if (stopped) return;
      if (partsBuilt++ === 1) focusShown = document.activeElement;
      const started = performance.now();
      build.appendNext(partSize);
      if (!build.done) {
        // Never smaller: the first part also pays for warming up the code, and a
        // moment of load says little about the next part.
        const spent = Math.max(1, performance.now() - started);
        partSize = Math.min(partSize * PART_GROWTH, Math.max(partSize, Math.round((partSize * PART_BUDGET_MS) / spent)));
        // The first screen is drawn before anything else is built; later
        // parts only yield, and the page draws between them when a frame is due.
        if (partsBuilt === 1) afterNextPaint(step);
        else nextTask(step);
        return;
      }
      building.current = null;
      setBuilding(editor, false);
      editor.setEditable(wasEditable);
      finish();
    };
    building.current = {
      stop: () => {
        stopped = true;
        editor.setEditable(wasEditable);
      },
    };
    step();
    // A new value or the editor going away stops the build; the editor stays
    // marked as building, so its last words report nothing either.
    return () => building.current?.stop();
  }, [editor, initialValue]);

  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    let firstPending = 0;
    let forget: (() => void) | null = null;
    const deliver = () => {
      if (timer) clearTimeout(timer);
      timer = null;
      forget?.();
      forget = null;
      // A part of the document is no document to report.
      if (building.current) return;
      const text = serializeEditor(editor);
      if (unreadable.current) {
        if (text === unreadable.current.shown) return;
        unreadable.current = null;
      }
      if (text === lastReported.current) return;
      if (lastReported.current !== null) earlierReports.current = [...earlierReports.current.slice(-(KEPT_REPORTS - 1)), lastReported.current];
      lastReported.current = text;
      onChangeRef.current?.(text);
    };
    const unregister = editor.registerUpdateListener(({ dirtyElements, dirtyLeaves, tags }) => {
      if (tags.has(LOAD_TAG) || building.current) return;
      // Selection-only updates change no node.
      if (dirtyElements.size === 0 && dirtyLeaves.size === 0) return;
      const now = Date.now();
      if (!forget) {
        firstPending = now;
        forget = addPendingReport(deliver);
      }
      if (timer) clearTimeout(timer);
      const wait = Math.min(REPORT_PAUSE_MS, Math.max(0, firstPending + REPORT_MAX_WAIT_MS - now));
      timer = setTimeout(deliver, wait);
    });
    return () => {
      unregister();
      // An editor that goes away still reports its last change.
      if (forget) deliver();
    };
  }, [editor]);

  return null;
}

// The loading rule and the change report: the two halves of the contract
// between the note editor and its host.
import { useEffect, useRef } from 'react';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { CLEAR_HISTORY_COMMAND } from 'lexical';
import { loadDocument } from '../document/load';
import { serializeEditor } from '../document/serialize';
import { decideLoad } from '../editor/loadingRule';
import { addPendingReport } from '../editor/pendingReports';

/** Typing pauses this long before the editor reports its document. */
export const REPORT_PAUSE_MS = 150;
/** While typing goes on without a pause, a report still comes this often. */
export const REPORT_MAX_WAIT_MS = 1000;

export const LOAD_TAG = 'vantrel-load';

/** How many earlier reports are still recognised when handed back. */
const KEPT_REPORTS = 20;

export interface DocumentSyncProps {
  initialValue?: string;
  onChange?: (text: string) => void;
  /** Called once the first value has been applied. */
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

  // The document is built in a passive effect of the editor's last plugin, so
  // the frame around it is drawn first and every other plugin has already
  // registered its node transforms: a transform registered after the load
  // would make the framework run it once more over every node of the
  // document. The load itself runs no transform (see loadDocument), and a
  // transform that reshaped stored text (turning "#tags" into a hashtag
  // node) would make every opening a change; the stored-documents test
  // guards against that.
  useEffect(() => {
    const value = initialValue;
    let decision;
    if (value !== undefined && lastApplied.current !== null && (value === lastReported.current || earlierReports.current.includes(value)))
      decision = 'remember';
    else decision = decideLoad(value, lastApplied.current, () => serializeEditor(editor));
    if (decision === 'ignore') return;
    const first = lastApplied.current === null;
    lastApplied.current = value!;
    if (decision === 'remember') return;
    const kind = loadDocument(editor, value!, LOAD_TAG);
    editor.dispatchCommand(CLEAR_HISTORY_COMMAND, undefined);
    const shown = serializeEditor(editor);
    unreadable.current = kind === 'unreadable' ? { original: value!, shown } : null;
    // The echo: hosts recognise it by comparing with what they gave.
    lastReported.current = unreadable.current ? value! : shown;
    onChangeRef.current?.(lastReported.current);
    if (first) onLoadedRef.current?.();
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
      if (tags.has(LOAD_TAG)) return;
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

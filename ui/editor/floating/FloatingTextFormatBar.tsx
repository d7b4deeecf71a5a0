// The bar above a selection of text (wide windows only): the common text
// formats, the link toggle and "Insert comment". It lets pointer events
// through while a drag that started outside it is under way.
import { useCallback, useEffect, useRef, useState, type JSX } from 'react';
import { createPortal } from 'react-dom';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import { useLexicalEditable } from '@lexical/react/useLexicalEditable';
import {
  $getSelection,
  $isRangeSelection,
  $isTextNode,
  FORMAT_TEXT_COMMAND,
  getDOMSelection,
  type TextFormatType,
} from 'lexical';
import { $isCodeNode } from '@lexical/code';
import { $isLinkNode } from '@lexical/link';
import { $findMatchingParent, $getNearestBlockElementAncestorOrThrow } from '@lexical/utils';
import {
  Bold, CaseLower, CaseSensitive, CaseUpper, Code, Italic, Link, MessageSquarePlus, Strikethrough, Subscript,
  Superscript, Underline,
} from 'lucide-react';
import { INSERT_COMMENT_COMMAND, toggleLink } from '../commands/link';
import { useMenuParent } from '../menu/useMenuParent';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';
import { placeNear, type Placement } from './position';
import { useFollowViewport } from './useFollowViewport';
import './floating.css';

interface BarState {
  formats: Record<TextFormatType, boolean>;
  isLink: boolean;
  alignRight: boolean;
}

const BUTTONS: ReadonlyArray<{ format: TextFormatType; label: string; icon: JSX.Element }> = [
  { format: 'bold', label: 'Bold', icon: <Bold size={15} /> },
  { format: 'italic', label: 'Italic', icon: <Italic size={15} /> },
  { format: 'underline', label: 'Underline', icon: <Underline size={15} /> },
  { format: 'strikethrough', label: 'Strikethrough', icon: <Strikethrough size={15} /> },
  { format: 'subscript', label: 'Subscript', icon: <Subscript size={15} /> },
  { format: 'superscript', label: 'Superscript', icon: <Superscript size={15} /> },
  { format: 'uppercase', label: 'Uppercase', icon: <CaseUpper size={15} /> },
  { format: 'lowercase', label: 'Lowercase', icon: <CaseLower size={15} /> },
  { format: 'capitalize', label: 'Capitalize', icon: <CaseSensitive size={15} /> },
  { format: 'code', label: 'Insert code block', icon: <Code size={15} /> },
];

/** The bar's state for the current selection, or null when the bar has no place. */
function $barState(): BarState | null {
  const selection = $getSelection();
  if (!$isRangeSelection(selection) || selection.isCollapsed()) return null;
  if (selection.getTextContent().replace(/\n/g, '') === '') return null;
  const anchor = selection.anchor.getNode();
  if ($findMatchingParent(anchor, $isCodeNode) !== null) return null;
  if (!selection.getNodes().some($isTextNode)) return null;
  const block = $getNearestBlockElementAncestorOrThrow(anchor);
  const align = block.getFormatType();
  return {
    formats: Object.fromEntries(BUTTONS.map((b) => [b.format, selection.hasFormat(b.format)])) as Record<TextFormatType, boolean>,
    isLink: $findMatchingParent(anchor, $isLinkNode) !== null,
    alignRight: align === 'right' || align === 'end',
  };
}

export function FloatingTextFormatBar() {
  const [editor] = useLexicalComposerContext();
  const editable = useLexicalEditable();
  const frame = useMenuParent();
  const [state, setState] = useState<BarState | null>(null);
  const [place, setPlace] = useState<Placement | null>(null);
  const [passThrough, setPassThrough] = useState(false);
  const bar = useRef<HTMLDivElement>(null);

  const reposition = useCallback(() => {
    const root = editor.getRootElement();
    const selection = getDOMSelection(editor._window);
    if (!frame || !bar.current || !root || !selection || selection.rangeCount === 0) return setPlace(null);
    const range = selection.getRangeAt(0);
    if (!root.contains(range.commonAncestorContainer)) return setPlace(null);
    const r = bar.current.getBoundingClientRect();
    const frameRect = frame.getBoundingClientRect();
    setPlace(placeNear(range.getBoundingClientRect(), { width: r.width, height: r.height }, frameRect, { alignRight: state?.alignRight }));
  }, [editor, frame, state?.alignRight]);

  useEffect(
    () =>
      editor.registerUpdateListener(({ editorState }) => {
        setState(editorState.read($barState));
      }),
    [editor],
  );

  useFollowViewport(state ? reposition : null, state);

  // A selection being dragged out over the bar must not be caught by it.
  useEffect(() => {
    const down = (e: MouseEvent) => {
      if (bar.current && e.target instanceof Node && !bar.current.contains(e.target)) setPassThrough(true);
    };
    const up = () => setPassThrough(false);
    document.addEventListener('mousedown', down);
    document.addEventListener('mouseup', up);
    return () => {
      document.removeEventListener('mousedown', down);
      document.removeEventListener('mouseup', up);
    };
  }, []);

  if (!frame || !state) return null;
  return createPortal(
    <div
      ref={bar}
      role="toolbar"
      aria-label="Text format"
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      className={`ve-floating ve-format-bar ${passThrough ? 've-passthrough' : ''}`}
      style={place ? { top: place.top, left: place.left } : { visibility: 'hidden', top: 0, left: 0 }}
      onMouseDown={(e) => e.preventDefault()}
    >
      {editable &&
        BUTTONS.map(({ format, label, icon }) => (
          <button
            key={format}
            type="button"
            tabIndex={-1}
            aria-label={label}
            title={label}
            aria-pressed={state.formats[format]}
            onClick={() => editor.dispatchCommand(FORMAT_TEXT_COMMAND, format)}
          >
            {icon}
          </button>
        ))}
      <button type="button" tabIndex={-1} aria-label="Insert link" title="Insert link" aria-pressed={state.isLink} onClick={() => toggleLink(editor)}>
        <Link size={15} />
      </button>
      <button
        type="button"
        tabIndex={-1}
        aria-label="Insert comment"
        title="Insert comment"
        onClick={() => editor.dispatchCommand(INSERT_COMMENT_COMMAND, undefined)}
      >
        <MessageSquarePlus size={15} />
      </button>
    </div>,
    frame,
  );
}

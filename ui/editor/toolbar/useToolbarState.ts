// The toolbar's view of the editor, refreshed after every change of the
// selection or the document.
import { useEffect, useState } from 'react';
import type { LexicalEditor } from 'lexical';
import { useLexicalComposerContext } from '@lexical/react/LexicalComposerContext';
import {
  $getRoot,
  $getSelection,
  $isParagraphNode,
  $isElementNode,
  $isRangeSelection,
  $isRootOrShadowRoot,
  CAN_REDO_COMMAND,
  CAN_UNDO_COMMAND,
  COMMAND_PRIORITY_CRITICAL,
  SELECTION_CHANGE_COMMAND,
  type ElementFormatType,
  type TextFormatType,
} from 'lexical';
import { $getSelectionStyleValueForProperty, $isParentElementRTL } from '@lexical/selection';
import { $isCodeNode } from '@lexical/code';
import { $isLinkNode } from '@lexical/link';
import { $findMatchingParent, mergeRegister } from '@lexical/utils';
import { $blockFormatOf, type BlockFormat } from './blockFormats';
import { parseFontSize } from './fontSize';
import { isCaptionEditor } from './activeEditor';

export interface ToolbarState {
  blockType: BlockFormat;
  fontFamily: string;
  fontSize: string;
  /** Colours of the selection; empty when none is set (or the selection mixes several). */
  fontColor: string;
  bgColor: string;
  elementFormat: ElementFormatType;
  formats: Record<TextFormatType, boolean>;
  isLink: boolean;
  codeLanguage: string;
  canUndo: boolean;
  canRedo: boolean;
  isImageCaption: boolean;
  isRTL: boolean;
  /** The document is one empty paragraph (nothing for "Clear" to do). */
  isEmpty: boolean;
}

const FORMATS: TextFormatType[] = [
  'bold', 'italic', 'underline', 'strikethrough', 'subscript', 'superscript',
  'highlight', 'code', 'lowercase', 'uppercase', 'capitalize',
];

export const INITIAL_TOOLBAR_STATE: ToolbarState = {
  blockType: 'paragraph',
  fontFamily: 'Arial',
  fontSize: '15px',
  fontColor: '',
  bgColor: '',
  elementFormat: 'left',
  formats: Object.fromEntries(FORMATS.map((f) => [f, false])) as Record<TextFormatType, boolean>,
  isLink: false,
  codeLanguage: '',
  canUndo: false,
  canRedo: false,
  isImageCaption: false,
  isRTL: false,
  isEmpty: true,
};

/** One empty paragraph: nothing for "Clear" to remove. */
export function $isDocumentEmpty(): boolean {
  const children = $getRoot().getChildren();
  if (children.length !== 1) return children.length === 0;
  const only = children[0];
  return $isParagraphNode(only) && only.getChildrenSize() === 0;
}

function $readSelectionState(previous: ToolbarState): ToolbarState {
  const state: ToolbarState = { ...previous, isEmpty: $isDocumentEmpty() };
  const selection = $getSelection();
  if (!$isRangeSelection(selection)) return state;
  const anchor = selection.anchor.getNode();
  state.blockType = $blockFormatOf(anchor);
  const block =
    anchor.getKey() === 'root'
      ? anchor
      : ($findMatchingParent(anchor, (n) => {
          const parent = n.getParent();
          return parent !== null && $isRootOrShadowRoot(parent);
        }) ?? anchor);
  const code = $findMatchingParent(anchor, $isCodeNode);
  state.codeLanguage = $isCodeNode(code) ? (code.getLanguage() ?? '') : '';
  const link = $findMatchingParent(anchor, $isLinkNode) ?? $findMatchingParent(selection.focus.getNode(), $isLinkNode);
  state.isLink = link !== null;
  const alignFrom = link ?? $findMatchingParent(anchor, (n) => $isElementNode(n) && !n.isInline()) ?? block;
  state.elementFormat = ($isElementNode(alignFrom) ? alignFrom.getFormatType() : '') || 'left';
  state.formats = Object.fromEntries(FORMATS.map((f) => [f, selection.hasFormat(f)])) as Record<TextFormatType, boolean>;
  state.fontFamily = $getSelectionStyleValueForProperty(selection, 'font-family', 'Arial');
  const size = $getSelectionStyleValueForProperty(selection, 'font-size', '15px');
  const px = parseFontSize(size);
  state.fontSize = px === null ? size : `${px}px`;
  state.fontColor = $getSelectionStyleValueForProperty(selection, 'color', '');
  state.bgColor = $getSelectionStyleValueForProperty(selection, 'background-color', '');
  state.isRTL = $isParentElementRTL(selection);
  return state;
}

function sameState(a: ToolbarState, b: ToolbarState): boolean {
  for (const key of Object.keys(a) as (keyof ToolbarState)[]) {
    if (key === 'formats') continue;
    if (a[key] !== b[key]) return false;
  }
  return (Object.keys(a.formats) as TextFormatType[]).every((f) => a.formats[f] === b.formats[f]);
}

/**
 * The toolbar's state and the editor it reads it from: a picture caption's
 * editor while the caret is in one (its selection changes reach the note's
 * editor as commands), the note's editor otherwise.
 */
export function useToolbarState(): { state: ToolbarState; activeEditor: LexicalEditor } {
  const [editor] = useLexicalComposerContext();
  const [state, setState] = useState<ToolbarState>(INITIAL_TOOLBAR_STATE);
  const [activeEditor, setActiveEditor] = useState<LexicalEditor>(editor);

  useEffect(
    () =>
      editor.registerCommand(
        SELECTION_CHANGE_COMMAND,
        (_payload, from) => {
          setActiveEditor(from && isCaptionEditor(from) ? from : editor);
          return false;
        },
        COMMAND_PRIORITY_CRITICAL,
      ),
    [editor],
  );

  useEffect(() => {
    let latest = INITIAL_TOOLBAR_STATE;
    const caption = activeEditor !== editor;
    const refresh = () => {
      latest = activeEditor.read(() => $readSelectionState(latest));
      latest = { ...latest, isImageCaption: caption };
      if (caption) latest.isEmpty = editor.read($isDocumentEmpty);
      // Typing mostly leaves the toolbar as it was: no new render then.
      setState((prev) => {
        const next = { ...latest, canUndo: prev.canUndo, canRedo: prev.canRedo };
        return sameState(prev, next) ? prev : next;
      });
    };
    // Reading flushes pending updates: done at once only when the caret moved
    // into a caption, never while the note's document is being loaded.
    if (caption) refresh();
    return mergeRegister(
      editor.registerCommand(CAN_UNDO_COMMAND, (canUndo) => (setState((s) => ({ ...s, canUndo })), false), COMMAND_PRIORITY_CRITICAL),
      editor.registerCommand(CAN_REDO_COMMAND, (canRedo) => (setState((s) => ({ ...s, canRedo })), false), COMMAND_PRIORITY_CRITICAL),
      activeEditor.registerCommand(SELECTION_CHANGE_COMMAND, () => (refresh(), false), COMMAND_PRIORITY_CRITICAL),
      activeEditor.registerUpdateListener(refresh),
      caption ? editor.registerUpdateListener(refresh) : () => {},
    );
  }, [editor, activeEditor]);

  return { state, activeEditor };
}

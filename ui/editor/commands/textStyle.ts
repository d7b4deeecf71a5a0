// Inline styles set on the selection (font family, size in px, colours) and the
// size steps of the toolbar buttons and shortcuts.
import { $getSelection, $isRangeSelection, SKIP_DOM_SELECTION_TAG, type LexicalEditor } from 'lexical';
import { $getSelectionStyleValueForProperty, $patchStyleText } from '@lexical/selection';
import { DEFAULT_FONT_SIZE, largerFontSize, parseFontSize, smallerFontSize } from '../toolbar/fontSize';

export type StyleProperty = 'font-family' | 'font-size' | 'color' | 'background-color';

export function setSelectionStyle(editor: LexicalEditor, property: StyleProperty, value: string): void {
  // Placing the selection in the page would pull the focus into the editor
  // and close a colour picker or leave its Hex field mid-word, so while a
  // control holds the focus the page's selection waits: the editor puts its
  // own back when the focus returns.
  const root = editor.getRootElement();
  const focusElsewhere = root !== null && !root.contains(root.ownerDocument.activeElement);
  editor.update(
    () => {
      const selection = $getSelection();
      if ($isRangeSelection(selection)) $patchStyleText(selection, { [property]: value });
    },
    focusElsewhere ? { tag: SKIP_DOM_SELECTION_TAG } : undefined,
  );
}

/** The selection's size in px, or null when mixed or unset. */
export function $selectionFontSize(): number | null {
  const selection = $getSelection();
  if (!$isRangeSelection(selection)) return null;
  return parseFontSize($getSelectionStyleValueForProperty(selection, 'font-size', `${DEFAULT_FONT_SIZE}px`));
}

export function stepFontSize(editor: LexicalEditor, direction: 'larger' | 'smaller'): void {
  const current = editor.read($selectionFontSize) ?? DEFAULT_FONT_SIZE;
  const next = direction === 'larger' ? largerFontSize(current) : smallerFontSize(current);
  setSelectionStyle(editor, 'font-size', `${next}px`);
}

// Which global shortcut a key press means, given where the focus is.
import type { LeafType } from '@store/records';

export type FocusKind = 'none' | 'text-field' | 'multi-line';

export type ShortcutAction =
  | { kind: 'focus-search' }
  | { kind: 'quick-create' }
  | { kind: 'add-leaf'; typeId: string }
  | null;

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
}

/** A text area or editable rich text is "multi-line"; other editable inputs are text fields. */
export function focusKind(target: EventTarget | null): FocusKind {
  if (!(target instanceof HTMLElement)) return 'none';
  if (target.isContentEditable || target.closest('[contenteditable="true"], [contenteditable=""]')) return 'multi-line';
  if (target instanceof HTMLTextAreaElement) return 'multi-line';
  if (target instanceof HTMLInputElement) {
    const nonText = ['button', 'checkbox', 'radio', 'submit', 'reset', 'range', 'color', 'file', 'image'];
    return nonText.includes(target.type) ? 'none' : 'text-field';
  }
  return 'none';
}

export function shortcutFor(
  press: KeyPress,
  focus: FocusKind,
  context: { hasSelectedBranch: boolean; leafTypes: readonly LeafType[] },
): ShortcutAction {
  if (!press.ctrlKey) return null;
  if (press.key === 's') return focus === 'multi-line' ? null : { kind: 'focus-search' };
  if (press.key === ' ') return focus === 'multi-line' ? null : { kind: 'quick-create' };
  if (/^[1-9]$/.test(press.key)) {
    if (focus !== 'none' || !context.hasSelectedBranch) return null;
    const type = context.leafTypes[Number(press.key) - 1];
    return type ? { kind: 'add-leaf', typeId: type.id } : null;
  }
  return null;
}

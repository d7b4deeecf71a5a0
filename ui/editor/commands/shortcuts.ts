// The editor's keyboard shortcuts, matched by physical key (so digits work on
// the main row and the number pad, and on any layout) with exact modifiers.
export type ShortcutAction =
  | 'paragraph' | 'h1' | 'h2' | 'h3' | 'number' | 'bullet' | 'check' | 'code' | 'quote'
  | 'strikethrough' | 'lowercase' | 'uppercase' | 'capitalize' | 'subscript' | 'superscript'
  | 'inlineCode' | 'bold' | 'italic' | 'underline'
  | 'indent' | 'outdent' | 'left' | 'center' | 'right' | 'justify'
  | 'larger' | 'smaller' | 'clearFormatting' | 'link' | 'comment' | 'undo' | 'redo';

interface Keys {
  ctrl: boolean;
  shift: boolean;
  alt: boolean;
  meta: boolean;
  code: string;
}

const digit = (n: number) => [`Digit${n}`, `Numpad${n}`];

// [modifiers, physical keys, action]
const TABLE: Array<['ctrl' | 'ctrl+shift' | 'ctrl+alt', string[], ShortcutAction]> = [
  ['ctrl+alt', digit(0), 'paragraph'],
  ['ctrl+alt', digit(1), 'h1'],
  ['ctrl+alt', digit(2), 'h2'],
  ['ctrl+alt', digit(3), 'h3'],
  ['ctrl+shift', digit(7), 'number'],
  ['ctrl+shift', digit(8), 'bullet'],
  ['ctrl+shift', digit(9), 'check'],
  ['ctrl+alt', ['KeyC'], 'code'],
  ['ctrl+shift', ['KeyQ'], 'quote'],
  ['ctrl+shift', ['KeyX'], 'strikethrough'],
  ['ctrl+shift', digit(1), 'lowercase'],
  ['ctrl+shift', digit(2), 'uppercase'],
  ['ctrl+shift', digit(3), 'capitalize'],
  ['ctrl', ['BracketRight'], 'indent'],
  ['ctrl', ['BracketLeft'], 'outdent'],
  ['ctrl+shift', ['KeyL'], 'left'],
  ['ctrl+shift', ['KeyE'], 'center'],
  ['ctrl+shift', ['KeyR'], 'right'],
  ['ctrl+shift', ['KeyJ'], 'justify'],
  ['ctrl', ['Comma'], 'subscript'],
  ['ctrl', ['Period'], 'superscript'],
  ['ctrl+shift', ['KeyC'], 'inlineCode'],
  ['ctrl+shift', ['Period'], 'larger'],
  ['ctrl+shift', ['Comma'], 'smaller'],
  ['ctrl', ['Backslash'], 'clearFormatting'],
  ['ctrl', ['KeyK'], 'link'],
  ['ctrl+alt', ['KeyM'], 'comment'],
  ['ctrl', ['KeyB'], 'bold'],
  ['ctrl', ['KeyI'], 'italic'],
  ['ctrl', ['KeyU'], 'underline'],
  ['ctrl', ['KeyZ'], 'undo'],
  ['ctrl', ['KeyY'], 'redo'],
  ['ctrl+shift', ['KeyZ'], 'redo'],
];

const modifiersOf = (k: Keys) =>
  k.meta ? 'other' : k.ctrl && k.shift && !k.alt ? 'ctrl+shift' : k.ctrl && k.alt && !k.shift ? 'ctrl+alt' : k.ctrl && !k.alt && !k.shift ? 'ctrl' : 'other';

export function shortcutFor(event: { ctrlKey: boolean; shiftKey: boolean; altKey: boolean; metaKey: boolean; code: string }): ShortcutAction | null {
  const mods = modifiersOf({ ctrl: event.ctrlKey, shift: event.shiftKey, alt: event.altKey, meta: event.metaKey, code: event.code });
  if (mods === 'other') return null;
  for (const [m, codes, action] of TABLE) {
    if (m === mods && codes.includes(event.code)) return action;
  }
  return null;
}

/** Tooltip text: the name, a space and the shortcut in parentheses. */
export const withShortcut = (name: string, keys?: string) => (keys ? `${name} (${keys})` : name);

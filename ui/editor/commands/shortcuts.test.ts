// Shortcut matching: physical keys, both digit rows, exact modifiers.
import { describe, expect, it } from 'vitest';
import { shortcutFor } from './shortcuts';

const press = (keys: string) => {
  const parts = keys.split('+');
  return {
    ctrlKey: parts.includes('Ctrl'),
    shiftKey: parts.includes('Shift'),
    altKey: parts.includes('Alt'),
    metaKey: parts.includes('Meta'),
    code: parts[parts.length - 1],
  };
};

describe('editor shortcuts', () => {
  it.each([
    ['Ctrl+Alt+Digit0', 'paragraph'],
    ['Ctrl+Alt+Numpad2', 'h2'],
    ['Ctrl+Shift+Digit8', 'bullet'],
    ['Ctrl+Shift+Numpad7', 'number'],
    ['Ctrl+Shift+Digit1', 'lowercase'],
    ['Ctrl+Alt+KeyC', 'code'],
    ['Ctrl+Shift+KeyC', 'inlineCode'],
    ['Ctrl+Shift+Period', 'larger'],
    ['Ctrl+Period', 'superscript'],
    ['Ctrl+Backslash', 'clearFormatting'],
    ['Ctrl+BracketRight', 'indent'],
    ['Ctrl+KeyB', 'bold'],
    ['Ctrl+Shift+KeyZ', 'redo'],
    ['Ctrl+Alt+KeyM', 'comment'],
  ])('%s runs %s', (keys, action) => expect(shortcutFor(press(keys))).toBe(action));

  it.each(['Ctrl+Alt+Shift+Digit1', 'Ctrl+Shift+Alt+KeyC', 'Alt+KeyB', 'Meta+KeyB', 'Ctrl+Meta+KeyB', 'Ctrl+Shift+KeyB', 'Shift+Digit8', 'Ctrl+Digit1'])(
    '%s matches nothing',
    (keys) => expect(shortcutFor(press(keys))).toBeNull(),
  );
});

import { describe, expect, it } from 'vitest';
import { DEFAULT_LEAF_TYPES } from '@store/defaults';
import { focusKind, shortcutFor, type FocusKind } from './shortcutRules';

const twoTypes = DEFAULT_LEAF_TYPES.slice(0, 2);
const ctx = { hasSelectedBranch: true, leafTypes: twoTypes };

describe('global shortcuts', () => {
  it.each<[string, string, FocusKind, object | null]>([
    ['Ctrl+S from the page', 's', 'none', { kind: 'focus-search' }],
    ['Ctrl+S from a single-line field', 's', 'text-field', { kind: 'focus-search' }],
    ['Ctrl+S in a text area', 's', 'multi-line', null],
    ['Ctrl+Space from a single-line field', ' ', 'text-field', { kind: 'quick-create' }],
    ['Ctrl+Space in rich text', ' ', 'multi-line', null],
    ['Ctrl+2 with two types', '2', 'none', { kind: 'add-leaf', typeId: 'type-1' }],
    ['Ctrl+3 with two types', '3', 'none', null],
    ['Ctrl+1 in a text field', '1', 'text-field', null],
    ['Ctrl+0', '0', 'none', null],
  ])('%s', (_name, key, focus, expected) => {
    expect(shortcutFor({ key, ctrlKey: true }, focus, ctx)).toEqual(expected);
  });

  it('needs Ctrl, and Ctrl+digit needs a selected branch', () => {
    expect(shortcutFor({ key: 's', ctrlKey: false }, 'none', ctx)).toBeNull();
    expect(shortcutFor({ key: '1', ctrlKey: true }, 'none', { ...ctx, hasSelectedBranch: false })).toBeNull();
  });

  it('tells text areas and rich text from single-line fields and buttons', () => {
    const make = (html: string) => {
      document.body.innerHTML = html;
      return document.body.querySelector('[data-t]');
    };
    expect(focusKind(make('<textarea data-t></textarea>'))).toBe('multi-line');
    expect(focusKind(make('<div contenteditable="true"><p data-t>x</p></div>'))).toBe('multi-line');
    expect(focusKind(make('<input data-t type="text">'))).toBe('text-field');
    expect(focusKind(make('<input data-t type="checkbox">'))).toBe('none');
    expect(focusKind(make('<button data-t>b</button>'))).toBe('none');
  });
});

import { describe, expect, it } from 'vitest';
import type { Branch } from '@store/records';
import { DEFAULT_LEAF_TYPES } from '@store/defaults';
import { INITIAL_QUICK_CREATE, pressKey, quickCreateOptions, typed, type QuickCreateState } from './quickCreateModel';

const branches: Branch[] = ['Getting Started', 'Personal', 'Work', 'Garden'].map((name, i) => ({
  id: `client-${i + 1}`,
  name,
  leafs: [],
}));
const types = [...DEFAULT_LEAF_TYPES];

function keys(state: QuickCreateState, ...sequence: (string | [string, boolean])[]) {
  let s = state;
  let effect = null;
  for (const k of sequence) {
    const [key, shiftKey] = Array.isArray(k) ? k : [k, false];
    const r = pressKey(s, { key, shiftKey }, branches, types);
    s = r.state;
    effect = r.effect;
  }
  return { state: s, effect };
}

describe('Quick Create', () => {
  it('goes branch → type → title with arrows and Enter and asks to create the trimmed title', () => {
    const { state } = keys(INITIAL_QUICK_CREATE, 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'Tab');
    expect(state.step).toBe('title');
    expect(state.branch?.name).toBe('Work');
    expect(state.type?.id).toBe('type-1');
    expect(keys(typed(state, '  Call Ana  '), 'Enter').effect).toEqual({
      kind: 'create',
      branchId: 'client-3',
      typeId: 'type-1',
      title: 'Call Ana',
    });
  });

  it('filters by a trimmed, case-blind substring and keeps the highlight inside the list', () => {
    const s = typed(INITIAL_QUICK_CREATE, ' AR ');
    expect(quickCreateOptions(s, branches, types).map((o) => o.name)).toEqual(['Getting Started', 'Garden']);
    expect(keys(s, 'ArrowDown', 'ArrowDown', 'ArrowDown').state.index).toBe(1);
    expect(keys(s, 'ArrowUp').state.index).toBe(0);
    const none = typed(INITIAL_QUICK_CREATE, 'xyz');
    expect(keys(none, 'Enter').state).toEqual(none);
  });

  it('goes back with Backspace on an empty text or Shift+Tab, keeping earlier choices', () => {
    const atTitle = keys(INITIAL_QUICK_CREATE, 'Enter', 'Enter').state;
    expect(atTitle.step).toBe('title');
    expect(keys(typed(atTitle, 'ab'), 'Backspace').state.step).toBe('title');
    const back = keys(atTitle, 'Backspace').state;
    expect(back).toMatchObject({ step: 'type', text: '', index: 0, branch: atTitle.branch, type: atTitle.type });
    expect(keys(atTitle, ['Tab', true], ['Tab', true], ['Tab', true]).state.step).toBe('branch');
    expect(keys(INITIAL_QUICK_CREATE, 'Backspace').state).toEqual(INITIAL_QUICK_CREATE);
  });

  it('does nothing on Enter with a blank title, Tab at the title step, and closes on Escape', () => {
    const atTitle = keys(INITIAL_QUICK_CREATE, 'Enter', 'Enter').state;
    expect(keys(typed(atTitle, '   '), 'Enter').effect).toBeNull();
    expect(keys(atTitle, 'Tab').state).toEqual(atTitle);
    expect(pressKey(atTitle, { key: 'Tab', shiftKey: false }, branches, types).handled).toBe(true);
    expect(keys(atTitle, 'Escape').effect).toEqual({ kind: 'close' });
  });
});

// Quick Create as a small state machine: branch → type → title. Kept free of
// React so every key rule can be checked on its own.
import type { Branch, LeafType } from '@store/records';

export type QuickCreateStep = 'branch' | 'type' | 'title';

export interface QuickCreateState {
  step: QuickCreateStep;
  text: string;
  index: number;
  branch: Branch | null;
  type: LeafType | null;
}

export interface QuickCreateOption {
  id: string;
  name: string;
  color?: string;
}

export type QuickCreateEffect =
  | { kind: 'close' }
  | { kind: 'create'; branchId: string; typeId: string; title: string }
  | null;

export interface KeyResult {
  state: QuickCreateState;
  effect: QuickCreateEffect;
  /** The key's own action (typing, moving the focus) is suppressed. */
  handled: boolean;
}

export const INITIAL_QUICK_CREATE: QuickCreateState = { step: 'branch', text: '', index: 0, branch: null, type: null };

export function quickCreateOptions(
  state: QuickCreateState,
  branches: readonly Branch[],
  leafTypes: readonly LeafType[],
): QuickCreateOption[] {
  const needle = state.text.trim().toLowerCase();
  const matches = (name: string) => name.toLowerCase().includes(needle);
  if (state.step === 'branch') return branches.filter((b) => matches(b.name)).map((b) => ({ id: b.id, name: b.name }));
  if (state.step === 'type') return leafTypes.filter((t) => matches(t.name)).map((t) => ({ id: t.id, name: t.name, color: t.color }));
  return [];
}

function moveTo(state: QuickCreateState, step: QuickCreateStep): QuickCreateState {
  return { ...state, step, text: '', index: 0 };
}

export function back(state: QuickCreateState): QuickCreateState {
  if (state.step === 'type') return moveTo(state, 'branch');
  if (state.step === 'title') return moveTo(state, 'type');
  return state;
}

export function choose(
  state: QuickCreateState,
  option: QuickCreateOption | undefined,
  branches: readonly Branch[],
  leafTypes: readonly LeafType[],
): QuickCreateState {
  if (!option) return state;
  if (state.step === 'branch') {
    const branch = branches.find((b) => b.id === option.id) ?? null;
    return branch ? { ...moveTo(state, 'type'), branch } : state;
  }
  if (state.step === 'type') {
    const type = leafTypes.find((t) => t.id === option.id) ?? null;
    return type ? { ...moveTo(state, 'title'), type } : state;
  }
  return state;
}

export function typed(state: QuickCreateState, text: string): QuickCreateState {
  return { ...state, text, index: 0 };
}

/** The highlighted line never points past the last line. */
export function clampIndex(index: number, count: number): number {
  return Math.max(0, Math.min(index, count - 1));
}

export function pressKey(
  state: QuickCreateState,
  key: { key: string; shiftKey: boolean },
  branches: readonly Branch[],
  leafTypes: readonly LeafType[],
): KeyResult {
  const options = quickCreateOptions(state, branches, leafTypes);
  const highlighted = options[clampIndex(state.index, options.length)];
  const unchanged = (handled: boolean): KeyResult => ({ state, effect: null, handled });
  switch (key.key) {
    case 'Escape':
      return { state, effect: { kind: 'close' }, handled: true };
    case 'Backspace':
      return state.text === '' ? { state: back(state), effect: null, handled: true } : unchanged(false);
    case 'Tab':
      if (key.shiftKey) return { state: back(state), effect: null, handled: true };
      return { state: choose(state, highlighted, branches, leafTypes), effect: null, handled: true };
    case 'ArrowDown':
      if (state.step === 'title') return unchanged(false);
      return { state: { ...state, index: clampIndex(state.index + 1, options.length) }, effect: null, handled: true };
    case 'ArrowUp':
      if (state.step === 'title') return unchanged(false);
      return { state: { ...state, index: clampIndex(state.index - 1, options.length) }, effect: null, handled: true };
    case 'Enter': {
      if (state.step !== 'title') return { state: choose(state, highlighted, branches, leafTypes), effect: null, handled: true };
      const title = state.text.trim();
      if (!title || !state.branch || !state.type) return unchanged(true);
      return { state, effect: { kind: 'create', branchId: state.branch.id, typeId: state.type.id, title }, handled: true };
    }
    default:
      return unchanged(false);
  }
}

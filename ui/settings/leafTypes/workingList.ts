// The list the Leaf Types tab edits. Every edit makes a new whole list, which
// goes to the workspace at once and comes back as its new list.
import { NONE_LEAF_TYPE, NONE_TYPE_ID, type LeafType } from '@store/records';
import { makeId } from '@store/ids';
import { randomPastelColor } from './randomPastelColor';

/** The workspace list, with the None type put first when it is missing. */
export function workingLeafTypes(workspace: readonly LeafType[]): LeafType[] {
  if (workspace.some((t) => t.id === NONE_TYPE_ID)) return [...workspace];
  return [{ ...NONE_LEAF_TYPE }, ...workspace];
}

export function withNewLeafType(list: readonly LeafType[], random?: () => number): LeafType[] {
  const color = randomPastelColor(
    list.map((t) => t.color),
    random,
  );
  return [...list, { id: makeId('type-'), name: 'New Type', color }];
}

/** Names are taken as typed, empty ones too; the None type keeps its name. */
export function withName(list: readonly LeafType[], id: string, name: string): LeafType[] {
  if (id === NONE_TYPE_ID) return [...list];
  return list.map((t) => (t.id === id ? { ...t, name } : t));
}

export function withColor(list: readonly LeafType[], id: string, color: string): LeafType[] {
  return list.map((t) => (t.id === id ? { ...t, color } : t));
}

export function without(list: readonly LeafType[], id: string): LeafType[] {
  return list.filter((t) => t.id !== id);
}

// The Leaf Types tab's working list: None is always there, edits make whole new lists.
import { describe, expect, test } from 'vitest';
import { NONE_TYPE_ID, type LeafType } from '@store/records';
import { withColor, withName, withNewLeafType, workingLeafTypes } from './workingList';

const task: LeafType = { id: 'type-1', name: 'Task', color: '#B5EAD7' };
const bug: LeafType = { id: 'type-2', name: 'Bug', color: '#FFB7B2' };
const none: LeafType = { id: NONE_TYPE_ID, name: 'Nothing', color: '#123456' };

describe('workingLeafTypes', () => {
  test.each([
    ['a list without None gets the built-in None first', [task, bug], ['type-none:None:#E0E0E0', 'type-1', 'type-2']],
    ['an empty list is None alone', [], ['type-none:None:#E0E0E0']],
    ['a list with None stays as it is, order and all', [task, none, bug], ['type-1', 'type-none:Nothing:#123456', 'type-2']],
  ])('%s', (_name, workspace, expected) => {
    const shown = workingLeafTypes(workspace).map((t) => (t.id === NONE_TYPE_ID ? `${t.id}:${t.name}:${t.color}` : t.id));
    expect(shown).toEqual(expected);
  });

  test('the first edit of a list without None saves a list that starts with None', () => {
    const saved = withName(workingLeafTypes([task, bug]), 'type-2', 'Defect');
    expect(saved.map((t) => [t.id, t.name])).toEqual([
      [NONE_TYPE_ID, 'None'],
      ['type-1', 'Task'],
      ['type-2', 'Defect'],
    ]);
  });
});

describe('edits', () => {
  test('None keeps its name but takes a colour; other names are kept as typed, empty too', () => {
    let list = workingLeafTypes([task]);
    list = withName(list, NONE_TYPE_ID, 'Renamed');
    list = withColor(list, NONE_TYPE_ID, '#abcdef');
    list = withName(list, 'type-1', '');
    expect(list).toEqual([
      { id: NONE_TYPE_ID, name: 'None', color: '#abcdef' },
      { id: 'type-1', name: '', color: '#B5EAD7' },
    ]);
  });

  test('new types get distinct "type-" clock ids, the name "New Type" and an unused colour', () => {
    let list = workingLeafTypes([task]);
    for (let i = 0; i < 10; i++) list = withNewLeafType(list);
    const added = list.slice(2);
    expect(added.every((t) => /^type-\d+$/.test(t.id) && t.name === 'New Type')).toBe(true);
    expect(new Set(list.map((t) => t.id)).size).toBe(12);
    expect(new Set(list.map((t) => t.color)).size).toBe(12);
  });
});

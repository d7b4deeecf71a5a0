import { describe, expect, it } from 'vitest';
import { resolveTags } from './resolveTags';

const known = [
  { id: 'tag-1', name: 'Important' },
  { id: 'tag-2', name: 'Work' },
];

describe('resolveTags', () => {
  it.each([
    ['known ids stay, nothing to create', [{ id: 'tag-2', name: 'Work' }], ['tag-2'], []],
    ['a new tag is created', [{ id: 'tag-9', name: 'New' }], ['tag-9'], ['tag-9']],
    ['a new id with a known name is the known tag', [{ id: 'tag-9', name: 'Important' }], ['tag-1'], []],
    ['names compare exactly', [{ id: 'tag-9', name: 'important' }], ['tag-9'], ['tag-9']],
    [
      'two new tags of one name are one tag',
      [
        { id: 'tag-8', name: 'Dup' },
        { id: 'tag-9', name: 'Dup' },
      ],
      ['tag-8'],
      ['tag-8'],
    ],
    [
      'a tag listed twice is linked once',
      [
        { id: 'tag-1', name: 'Important' },
        { id: 'tag-1', name: 'Important' },
      ],
      ['tag-1'],
      [],
    ],
    [
      'a known name present twice, under its id and a new one, is one tag',
      [
        { id: 'tag-1', name: 'Important' },
        { id: 'tag-9', name: 'Important' },
      ],
      ['tag-1'],
      [],
    ],
  ])('%s', (_, tags, ids, fresh) => {
    const out = resolveTags(tags, known);
    expect(out.tags.map((t) => t.id)).toEqual(ids);
    expect(out.fresh.map((t) => t.id)).toEqual(fresh);
  });
});

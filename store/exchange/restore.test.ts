// Which tags a restore creates, and under which ids its leafs link them.
import { describe, expect, it } from 'vitest';
import type { Tag } from '../records';
import type { CheckedBranch } from './checkFile';
import { restoreTagSet } from './restore';

const branchWithTags = (...tags: Tag[]): CheckedBranch => ({
  id: 'client-1',
  name: 'A',
  leafs: [{ id: 'item-1', tags } as CheckedBranch['leafs'][number]],
});

describe('restoreTagSet', () => {
  it.each([
    [
      'a repeated id keeps its first place and takes the later name',
      [{ id: 't1', name: 'old' }, { id: 't2', name: 'b' }, { id: 't1', name: 'new' }],
      [],
      [{ id: 't1', name: 'new' }, { id: 't2', name: 'b' }],
      {},
    ],
    [
      'tags only leafs carry come after the list',
      [{ id: 't1', name: 'a' }],
      [{ id: 't9', name: 'z' }, { id: 't1', name: 'ignored' }],
      [{ id: 't1', name: 'a' }, { id: 't9', name: 'z' }],
      {},
    ],
    [
      'two ids with one name become one tag, linked through the first id',
      [{ id: 't1', name: 'Work' }, { id: 't2', name: 'Work' }],
      [{ id: 't3', name: 'Work' }],
      [{ id: 't1', name: 'Work' }],
      { t2: 't1', t3: 't1' },
    ],
  ])('%s', (_name, tags, leafTags, expected, sameAs) => {
    const set = restoreTagSet({ tags, branches: [branchWithTags(...leafTags)] });
    expect(set.tags).toEqual(expected);
    expect(Object.fromEntries(set.sameAs)).toEqual(sameAs);
  });
});

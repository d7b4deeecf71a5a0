// Start-up rules of the store: the sidebar's branch order, the first-run
// test and the sample data written on a first run.
import { describe, expect, it } from 'vitest';
import type { Branch, Leaf } from './records';
import { mergeKeepingOrder, orderByConfig } from './branchOrder';
import { DEFAULT_LEAF_TYPES, isFirstRun } from './defaults';
import { SAMPLE_TAGS, sampleBranches, WELCOME_DOCUMENT } from './sampleData';

const branch = (id: string, leafs: Leaf[] = []): Branch => ({ id, name: id.toUpperCase(), leafs });
const ids = (list: Branch[]) => list.map((b) => b.id);

describe('branch order', () => {
  const db = [branch('a'), branch('b'), branch('c'), branch('d')];

  it.each([
    ['empty order keeps database order', [], ['a', 'b', 'c', 'd']],
    ['ordered ids first, the rest after in database order', ['c', 'a'], ['c', 'a', 'b', 'd']],
    ['ids of deleted branches are skipped', ['x', 'd', 'y', 'b'], ['d', 'b', 'a', 'c']],
    ['a repeated id places the branch once', ['b', 'b', 'a'], ['b', 'a', 'c', 'd']],
  ])('%s', (_name, order, expected) => {
    expect(ids(orderByConfig(db, order))).toEqual(expected);
  });

  it('a reload keeps the sidebar order, takes fresh versions, drops gone branches, appends new ones', () => {
    const current = [branch('c'), branch('a'), branch('b')];
    const fresh = [branch('a'), { ...branch('b'), name: 'renamed elsewhere' }, branch('new')];
    const merged = mergeKeepingOrder(current, fresh);
    expect(ids(merged)).toEqual(['a', 'b', 'new']);
    expect(merged[1].name).toBe('renamed elsewhere');
  });
});

describe('first-run test', () => {
  const legacyTypes = DEFAULT_LEAF_TYPES.slice(1); // the four types starting with "Task"
  it.each([
    ['no item types', { item_types: [] }, true],
    ['four types starting with Task, nothing customised', { item_types: legacyTypes }, true],
    ['the same with a storage location', { item_types: legacyTypes, storage_location: '/data' }, false],
    ['the same with dark mode', { item_types: legacyTypes, dark_mode: true }, false],
    ['five types', { item_types: [...DEFAULT_LEAF_TYPES] }, false],
    ['four types not starting with Task', { item_types: DEFAULT_LEAF_TYPES.slice(0, 4) }, false],
  ])('%s', (_name, config, expected) => {
    expect(isFirstRun(config)).toBe(expected);
  });
});

describe('sample data', () => {
  it('builds the first sample leaf exactly, with follow-ups 7 and 30 days after the start', () => {
    const now = new Date('2026-01-01T10:00:00.000Z');
    const [gettingStarted, personal, work] = sampleBranches(now);
    expect([gettingStarted.name, personal.name, work.name]).toEqual(['Getting Started', 'Personal', 'Work']);
    const [welcome, support] = gettingStarted.leafs;
    expect(welcome.followUpDate?.toISOString()).toBe('2026-01-08T10:00:00.000Z');
    expect(support.followUpDate?.toISOString()).toBe('2026-01-31T10:00:00.000Z');
    expect(welcome.tags).toEqual([SAMPLE_TAGS[0]]);

    const doc = JSON.parse(WELCOME_DOCUMENT);
    expect(Object.keys(doc)).toEqual(['root']);
    const blocks = doc.root.children;
    expect(blocks).toHaveLength(14);
    expect(blocks[0]).toEqual({ type: 'heading', tag: 'h1', children: [{ type: 'text', text: 'Welcome to Vantrel!', format: 1 }] });
    expect(blocks[3].children.map((c: { text: string }) => c.text)).toEqual([
      '• ',
      'Branches',
      ' are your main organizational units (like projects or clients)',
    ]);
    expect(blocks[3].children[1].format).toBe(1);
    expect(blocks[3].children[0]).not.toHaveProperty('format');
    expect(blocks[13].children[0].text).toBe('✓ Import/Export for backup and sharing');
  });

});

// What the writers put into an exchange file, and that reading it back gives
// the same records.
import { describe, expect, it } from 'vitest';
import { BODIES, THREADS, BRANCHES, LEAF_TYPES, TAGS, TEMPLATES } from './exchange.fixture';
import { branchExport, exchangeText, fullBackup } from './format';
import { parseExchangeText } from './header';
import { checkBranchExport, checkFullBackup } from './checkFile';
import { recordOf } from '../testing/wholeLeaf';
import type { WholeLeaf } from '../records';

// A leaf read back, as the record a window keeps of it (no body).
const record = (leaf: WholeLeaf) => {
  const { notes: _n, ...fields } = recordOf(leaf);
  return fields;
};

const now = new Date('2025-01-31T14:05:09.123Z');
const settings = { darkMode: true, defaultLeafType: null, branchOrder: ['client-2', 'client-1'] };

describe('branch export', () => {
  const file = branchExport(BRANCHES[0], BODIES, THREADS, TAGS, LEAF_TYPES, now);

  it('writes the header, the branch, the tags its leafs use and every leaf type, keys in order', () => {
    expect(Object.keys(file)).toEqual(['type', 'version', 'exportedAt', 'branch', 'tags', 'leafTypes']);
    expect(file).toMatchObject({ type: 'branch', version: '2.0.0', exportedAt: '2025-01-31T14:05:09.123Z' });
    // In the tag list's order, not the leaf's; "unused" is left out.
    expect(file.tags).toEqual([TAGS[0], TAGS[1]]);
    expect(file.leafTypes).toEqual(LEAF_TYPES);
    expect(Object.keys(file.branch)).toEqual(['id', 'name', 'leafs']);
    expect(Object.keys(file.branch.leafs[0])).toEqual([
      'id', 'title', 'notes', 'createdAt', 'updatedAt', 'status', 'typeId', 'tags', 'followUpDate', 'followUpContact', 'priority', 'comments',
    ]);
    expect(file.branch.leafs[0]).toMatchObject({
      notes: BODIES.get('item-100'),
      createdAt: '2024-05-01T09:30:00.000Z',
      followUpDate: '2024-05-10T22:00:00.000Z',
      comments: [{ id: 'comment-1', text: 'agenda sent', timestamp: '2024-05-01T11:00:00.000Z' }],
    });
    // No body read: empty notes; no follow-up: null.
    expect(file.branch.leafs[1]).toMatchObject({ notes: '', followUpDate: null });
  });

  it('is indented by two spaces and ends at the closing brace', () => {
    const text = exchangeText(file);
    expect(text.startsWith('{\n  "type": "branch",\n  "version": "2.0.0",\n  "exportedAt": "2025-01-31T14:05:09.123Z",\n  "branch": {\n    "id": "client-1"')).toBe(true);
    expect(text.endsWith('\n}')).toBe(true);
  });

  it('reads back as the same records', () => {
    const back = checkBranchExport(parseExchangeText(exchangeText(file)));
    expect(back.branch.leafs.map(record)).toEqual(BRANCHES[0].leafs);
    expect(back.branch.leafs.map((l) => l.comments)).toEqual(BRANCHES[0].leafs.map((l) => THREADS.get(l.id) ?? []));
    expect(back.branch.leafs[0].notes).toBe(BODIES.get('item-100'));
    expect(back.tags).toEqual(file.tags);
  });
});

describe('full backup', () => {
  const file = fullBackup(BRANCHES, BODIES, THREADS, TAGS, LEAF_TYPES, TEMPLATES, settings, now);

  it('writes everything, keys in order', () => {
    expect(Object.keys(file)).toEqual(['type', 'version', 'exportedAt', 'config', 'branches', 'tags', 'templates']);
    expect(Object.keys(file.config)).toEqual(['leafTypes', 'darkMode', 'defaultLeafType', 'branchOrder']);
    expect(file.config).toEqual({ leafTypes: LEAF_TYPES, darkMode: true, defaultLeafType: null, branchOrder: ['client-2', 'client-1'] });
    expect(file.branches.map((b) => b.id)).toEqual(['client-1', 'client-2']);
    expect(file.tags).toEqual(TAGS);
    expect(file.templates).toEqual(TEMPLATES);
    expect(exchangeText(file).endsWith('\n  ]\n}')).toBe(true);
  });

  it('reads back as the same records, ids included', () => {
    const back = checkFullBackup(parseExchangeText(exchangeText(file)));
    expect(back.branches.map((b) => ({ ...b, leafs: b.leafs.map(record) }))).toEqual(BRANCHES);
    expect(back.branches.flatMap((b) => b.leafs.map((l) => l.comments))).toEqual(BRANCHES.flatMap((b) => b.leafs.map((l) => THREADS.get(l.id) ?? [])));
    expect(back.config).toEqual(file.config);
    expect(back.templates).toEqual(TEMPLATES);
  });

  it('refuses to write a time that is no time', () => {
    const broken = [{ ...BRANCHES[1], leafs: [{ ...BRANCHES[1].leafs[0], updatedAt: new Date('soon') }] }];
    expect(() => fullBackup(broken, BODIES, THREADS, TAGS, LEAF_TYPES, TEMPLATES, settings, now)).toThrow(RangeError);
  });
});

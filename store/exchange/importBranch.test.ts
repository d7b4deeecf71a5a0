// How a branch import maps the file's records onto the database's: new ids
// everywhere, tags and leaf types merged by their exact name.
import { describe, expect, it } from 'vitest';
import type { LeafType, Tag } from '../records';
import { BODIES, THREADS, BRANCHES, LEAF_TYPES, REFERRING_NOTES, TAGS } from './exchange.fixture';
import { branchExport, exchangeText } from './format';
import { parseExchangeText } from './header';
import { checkBranchExport, type CheckedBranchExport } from './checkFile';
import { planBranchImport } from './importBranch';

const IMPORT_ID = (prefix: string) => new RegExp(`^${prefix}\\d+-[0-9a-z]{5}$`);

function exported(): CheckedBranchExport {
  return checkBranchExport(parseExchangeText(exchangeText(branchExport(BRANCHES[0], BODIES, THREADS, TAGS, LEAF_TYPES, new Date()))));
}

describe('planBranchImport', () => {
  it('gives every record a new id and keeps references inside notes as they were', () => {
    const plan = planBranchImport(exported(), TAGS, LEAF_TYPES);
    expect(plan.branch.id).toMatch(/^client-\d+$/);
    expect(plan.branch.name).toBe('Acme');
    expect(plan.leafs.map((l) => l.id)).toEqual([expect.stringMatching(IMPORT_ID('item-')), expect.stringMatching(IMPORT_ID('item-'))]);
    expect(new Set(plan.leafs.map((l) => l.id)).size).toBe(2);
    expect(plan.leafs[0].comments[0]).toMatchObject({ id: expect.stringMatching(IMPORT_ID('comment-')), text: 'agenda sent' });
    expect(plan.leafs[0].notes).toBe(REFERRING_NOTES);
    expect(plan.leafs[0].createdAt).toEqual(BRANCHES[0].leafs[0].createdAt);
  });

  // Database tags, then what the file's "Work" and "urgent" map to.
  const tagCases: [string, Tag[], string[]][] = [
    ['both names exist', [{ id: 'tag-7', name: 'Work' }, { id: 'tag-8', name: 'urgent' }], ['tag-7', 'tag-8']],
    ['case differs: a new tag', [{ id: 'tag-7', name: 'work' }, { id: 'tag-8', name: 'urgent' }], ['new', 'tag-8']],
    ['none exist', [], ['new', 'new']],
  ];
  it.each(tagCases)('tags: %s', (_name, dbTags, expected) => {
    const plan = planBranchImport(exported(), dbTags, LEAF_TYPES);
    const work = plan.leafs[0].tags.find((t) => t.name === 'Work')!.id;
    const urgent = plan.leafs[0].tags.find((t) => t.name === 'urgent')!.id;
    [work, urgent].forEach((id, i) => {
      if (expected[i] === 'new') expect(id).toMatch(IMPORT_ID('tag-'));
      else expect(id).toBe(expected[i]);
    });
    expect(plan.newTags.map((t) => t.name)).toEqual(['Work', 'urgent'].filter((_n, i) => expected[i] === 'new'));
    expect(plan.newTags.map((t) => t.id)).toEqual(expect.arrayContaining([work, urgent].filter((_id, i) => expected[i] === 'new')));
  });

  // The workspace's leaf types, then what the leaf's "Meeting" maps to and the list afterwards.
  const typeCases: [string, LeafType[], string, string[]][] = [
    ['same name, other colour: the existing type', [{ id: 'type-5', name: 'Meeting', color: '#000000' }, LEAF_TYPES[1], LEAF_TYPES[0]], 'type-5', ['Meeting', 'Task', 'None']],
    ['unknown name: appended with the file colour', [LEAF_TYPES[0]], 'new', ['None', 'Task', 'Meeting']],
  ];
  it.each(typeCases)('leaf types: %s', (_name, workspace, expected, names) => {
    const plan = planBranchImport(exported(), [], workspace);
    const meeting = plan.leafs[0].typeId;
    if (expected === 'new') {
      expect(meeting).toMatch(IMPORT_ID('type-'));
      expect(plan.leafTypes.at(-1)).toEqual({ id: meeting, name: 'Meeting', color: '#10B981' });
    } else {
      expect(meeting).toBe(expected);
    }
    expect(plan.leafTypes.map((t) => t.name)).toEqual(names);
    expect(plan.typesAdded).toBe(names.length > workspace.length);
    expect(plan.leafTypes[0]).toEqual(workspace[0]);
  });

  it('keeps a type id the file does not list, and finds a leaf tag the file does not list by its name', () => {
    const file = exported();
    file.tags = file.tags.filter((t) => t.name !== 'urgent');
    const plan = planBranchImport(file, [{ id: 'tag-8', name: 'urgent' }], LEAF_TYPES);
    expect(plan.leafs[1].typeId).toBe('type-9');
    expect(plan.leafs[0].tags.find((t) => t.name === 'urgent')!.id).toBe('tag-8');
  });

  it('importing the same file twice gives other leaf ids but no second tag or type', () => {
    const first = planBranchImport(exported(), [], LEAF_TYPES);
    const afterFirst = [...first.newTags];
    const second = planBranchImport(exported(), afterFirst, first.leafTypes);
    expect(second.newTags).toEqual([]);
    expect(second.typesAdded).toBe(false);
    expect(second.leafs.map((l) => l.tags.map((t) => t.id))).toEqual(first.leafs.map((l) => l.tags.map((t) => t.id)));
    expect(second.leafs.map((l) => l.id)).not.toEqual(first.leafs.map((l) => l.id));
  });
});

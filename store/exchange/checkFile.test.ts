// A file that passed its header checks is checked value by value before an
// import writes anything; the reason names the place of the fault.
import { describe, expect, it } from 'vitest';
import { BODIES, THREADS, BRANCHES, LEAF_TYPES, TAGS, TEMPLATES } from './exchange.fixture';
import { branchExport, exchangeText, fullBackup } from './format';
import { parseExchangeText, type ExchangeHeader } from './header';
import { checkBranchExport, checkFullBackup } from './checkFile';

const now = new Date('2025-01-31T14:05:09.123Z');
const fullText = exchangeText(
  fullBackup(BRANCHES, BODIES, THREADS, TAGS, LEAF_TYPES, TEMPLATES, { darkMode: false, defaultLeafType: 'type-1', branchOrder: [] }, now),
);
const branchText = exchangeText(branchExport(BRANCHES[0], BODIES, THREADS, TAGS, LEAF_TYPES, now));

/** The file with one change made by `edit`. */
function changed(text: string, edit: (file: any) => void): ExchangeHeader {
  const file = JSON.parse(text);
  edit(file);
  return parseExchangeText(JSON.stringify(file));
}

describe('full backup faults', () => {
  it.each([
    ['branches[1].leafs[0].createdAt is not a valid time ("next Tuesday")', (f: any) => (f.branches[1].leafs[0].createdAt = 'next Tuesday')],
    ['branches[0].leafs[0].followUpDate is not a valid time ("2024-13-45")', (f: any) => (f.branches[0].leafs[0].followUpDate = '2024-13-45')],
    ['branches[0].leafs[0].comments[0].timestamp is not a valid time (12)', (f: any) => (f.branches[0].leafs[0].comments[0].timestamp = 12)],
    ['branches is not a list (missing)', (f: any) => delete f.branches],
    ['tags is not a list ({})', (f: any) => (f.tags = {})],
    ['templates is not a list (missing)', (f: any) => delete f.templates],
    ['config is not an object (missing)', (f: any) => delete f.config],
    ['config.leafTypes is not a list (missing)', (f: any) => delete f.config.leafTypes],
    ['config.darkMode is not true or false ("yes")', (f: any) => (f.config.darkMode = 'yes')],
    ['config.branchOrder[0] is not a text (1)', (f: any) => (f.config.branchOrder = [1])],
    ['branches[0].leafs[1].title is not a text (null)', (f: any) => (f.branches[0].leafs[1].title = null)],
    ['branches[0].leafs[0].tags[0] is not an object ("urgent")', (f: any) => (f.branches[0].leafs[0].tags[0] = 'urgent')],
    ['branches[0].leafs is not a list ("none")', (f: any) => (f.branches[0].leafs = 'none')],
    ['branches[1] is not an object (null)', (f: any) => (f.branches[1] = null)],
    ['templates[0].content is not a text (missing)', (f: any) => delete f.templates[0].content],
  ])('%s', (reason, edit) => {
    expect(() => checkFullBackup(changed(fullText, edit))).toThrow(new Error(reason));
  });

  it.each([
    ['null', null],
    ['an empty text', ''],
    ['left out', undefined],
  ])('a follow-up date given as %s means none', (_name, value) => {
    const file = checkFullBackup(changed(fullText, (f) => (f.branches[0].leafs[0].followUpDate = value)));
    expect(file.branches[0].leafs[0].followUpDate).toBeNull();
  });

  it('takes a missing default leaf type as none', () => {
    expect(checkFullBackup(changed(fullText, (f) => delete f.config.defaultLeafType)).config.defaultLeafType).toBeNull();
    expect(checkFullBackup(parseExchangeText(fullText)).config.defaultLeafType).toBe('type-1');
  });
});

describe('branch export faults', () => {
  it.each([
    ['branch is not an object (missing)', (f: any) => delete f.branch],
    ['branch.leafs[1].updatedAt is not a valid time ("")', (f: any) => (f.branch.leafs[1].updatedAt = '')],
    ['leafTypes[0].color is not a text (missing)', (f: any) => delete f.leafTypes[0].color],
    ['tags is not a list (missing)', (f: any) => delete f.tags],
  ])('%s', (reason, edit) => {
    expect(() => checkBranchExport(changed(branchText, edit))).toThrow(new Error(reason));
  });
});

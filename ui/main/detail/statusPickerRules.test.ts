import { expect, it } from 'vitest';
import { listedStatusGroups } from './statusPickerRules';

const shape = (search: string) => listedStatusGroups(search).map((g) => [g.group.label, g.statuses]);

it.each([
  ['hold', [['Paused', ['on-hold']]]],
  ['RE', [['Pending', ['ready']], ['In Progress', ['review']]]],
  // A group label alone lists nothing of the group unless a status label matches too.
  ['progress', []],
  ['zzz', []],
])('status picker search %j', (search, expected) => {
  expect(shape(search)).toEqual(expected);
});

it('lists every group in order without a search', () => {
  expect(shape('').map(([label]) => label)).toEqual(['Idea', 'Pending', 'In Progress', 'Paused', 'Done']);
});

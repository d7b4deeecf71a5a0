// Votes, shares, labels and the remove rule of polls.
import { describe, expect, test } from 'vitest';
import { canRemoveOption, sharePercent, votesLabel, withVoteToggled } from './pollLogic';

const poll = () => [
  { text: 'Pizza', uid: 'aaaaa', votes: ['Cat'] },
  { text: 'Salad', uid: 'bbbbb', votes: [] as string[] },
];

describe('poll votes', () => {
  test('ticking adds the voter once, unticking removes only that voter', () => {
    let options = withVoteToggled(poll(), 'bbbbb', 'Fox');
    expect(options.map((o) => o.votes)).toEqual([['Cat'], ['Fox']]);
    options = withVoteToggled(options, 'aaaaa', 'Fox');
    expect(options[0].votes).toEqual(['Cat', 'Fox']);
    options = withVoteToggled(options, 'aaaaa', 'Fox');
    expect(options.map((o) => o.votes)).toEqual([['Cat'], ['Fox']]);
  });

  test('a voter under a new name counts again', () => {
    const options = withVoteToggled(poll(), 'aaaaa', 'Owl');
    expect(options[0].votes).toEqual(['Cat', 'Owl']);
  });

  test('shares are of all votes, and 0 when nobody voted', () => {
    const options = withVoteToggled(poll(), 'aaaaa', 'Owl');
    const third = withVoteToggled(options, 'bbbbb', 'Fox');
    expect(third.map((o) => sharePercent(third, o))).toEqual([67, 33]);
    const none = poll().map((o) => ({ ...o, votes: [] }));
    expect(none.map((o) => sharePercent(none, o))).toEqual([0, 0]);
  });

  test.each([
    [0, ''],
    [1, '1 vote'],
    [2, '2 votes'],
    [11, '11 votes'],
  ])('%i votes read "%s"', (n, label) => expect(votesLabel(n)).toBe(label));

  test('options can be removed only while there are at least 3', () => {
    expect(canRemoveOption(poll())).toBe(false);
    expect(canRemoveOption([...poll(), { text: '', uid: 'ccccc', votes: [] }])).toBe(true);
  });
});

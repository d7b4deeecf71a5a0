// Poll rules: a tick adds or removes this window's voter name; each bar is
// the option's share of all votes; counts read "1 vote" or "N votes".
import type { PollOption } from '../../nodes/PollNode';

export function withVoteToggled(options: PollOption[], uid: string, voter: string): PollOption[] {
  return options.map((o) => {
    if (o.uid !== uid) return o;
    const votes = o.votes.includes(voter) ? o.votes.filter((v) => v !== voter) : [...o.votes, voter];
    return { ...o, votes };
  });
}

/** Percent of all votes, 0 when nobody voted. */
export function sharePercent(options: PollOption[], option: PollOption): number {
  const total = options.reduce((n, o) => n + o.votes.length, 0);
  return total === 0 ? 0 : Math.round((100 * option.votes.length) / total);
}

export function votesLabel(count: number): string {
  if (count === 0) return '';
  return count === 1 ? '1 vote' : `${count} votes`;
}

export const MIN_OPTIONS_TO_REMOVE = 3;

export function canRemoveOption(options: PollOption[]): boolean {
  return options.length >= MIN_OPTIONS_TO_REMOVE;
}

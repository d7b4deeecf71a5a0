import { describe, expect, it } from 'vitest';
import { fittingPills } from './TagsCell';

describe('how many tag pills fit', () => {
  // Pills of 50 px with 4 px gaps; the "+N" pill is 30 px.
  it.each([
    ['everything fits without a "+N"', [50, 50], 104, 2],
    ['the last pill leaves room for "+N" or goes', [50, 50, 50], 130, 1],
    ['two pills and "+N"', [50, 50, 50], 138, 2],
    ['a first pill wider than the column still shows (shortened)', [200, 50], 100, 1],
    ['one pill alone is never joined by "+N"', [80], 60, 1],
  ])('%s', (_name, widths, room, count) => {
    expect(fittingPills(widths, 30, room)).toBe(count);
  });
});

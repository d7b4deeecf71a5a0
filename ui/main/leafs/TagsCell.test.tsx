import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render, screen } from '@testing-library/react';
import { fittingPills, TagsCell } from './TagsCell';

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

describe('the Tags cell', () => {
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  // jsdom lays nothing out: every element is 50 px wide, the cell 100 px.
  const layOut = () => {
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockReturnValue(50);
    vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(100);
  };
  const tags = (...names: string[]) => names.map((name) => ({ id: `id-${name}`, name }));
  const drawn = () => screen.queryAllByTitle(/./).map((el) => el.getAttribute('title'));

  it.each([
    ['drawn with its tags', [tags('a', 'b', 'c')]],
    ['drawn without tags, then given some', [[], tags('a', 'b', 'c')]],
  ])('fits its pills before the first paint: %s', (_name, versions) => {
    layOut();
    const { rerender } = render(<TagsCell tags={versions[0]} />);
    for (const version of versions.slice(1)) rerender(<TagsCell tags={version} />);
    expect(drawn()).toEqual(['a']);
    expect(screen.getByText('+2')).toBeTruthy();
  });
});

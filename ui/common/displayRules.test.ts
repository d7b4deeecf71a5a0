import { describe, expect, it } from 'vitest';
import { STATUS_GROUPS, STATUS_IDS, statusGroup, statusLabel, statusPillClass } from './status';
import { priorityRank } from './priority';
import { contrastColor, contrastRatio, drawnColor, PANEL_BACKGROUND, textOnTint, TINT, typeColor, typeName, withAlpha } from './colors';

describe('statusLabel', () => {
  it.each([
    ['todo', 'Todo'],
    ['on-hold', 'On Hold'],
    ['in-progress', 'In Progress'],
    ['none', 'None'],
    ['complete', 'Complete'],
    ['a--b', 'A  B'],
    ['', ''],
  ])('%j -> %j', (id, label) => {
    expect(statusLabel(id)).toBe(label);
  });
});

describe('statusGroup', () => {
  it.each([
    ['proposed', 'idea'],
    ['mention', 'idea'],
    ['none', 'none'],
    ['backlog', 'pending'],
    ['planned', 'pending'],
    ['ready', 'pending'],
    ['development', 'in-progress'],
    ['review', 'in-progress'],
    ['testing', 'in-progress'],
    ['assigned', 'in-progress'],
    ['blocked', 'paused'],
    ['on-hold', 'paused'],
    ['complete', 'done'],
    ['todo', 'pending'],
    ['', 'pending'],
  ])('%j -> %j', (id, group) => {
    expect(statusGroup(id)).toBe(group);
  });

  it('draws an unknown status like a pending one (yellow)', () => {
    expect(statusPillClass('todo')).toBe(statusPillClass('backlog'));
    expect(statusPillClass('todo')).toContain('yellow');
  });

  it('groups hold every catalogue status exactly once, in catalogue order', () => {
    const members = STATUS_GROUPS.flatMap((g) => g.statuses);
    expect([...members].sort()).toEqual([...STATUS_IDS].sort());
    expect(STATUS_GROUPS.map((g) => g.label)).toEqual(['Idea', 'Pending', 'In Progress', 'Paused', 'Done']);
  });
});

describe('contrastColor', () => {
  it.each([
    ['#000000', '#ffffff'],
    ['#ffffff', '#000000'],
    ['#f0f0f0', '#000000'],
    ['#E0E0E0', '#000000'],
    ['#B5EAD7', '#000000'],
    ['#ff0000', '#ffffff'], // 0.299 -> dark
    ['#00ff00', '#000000'], // 0.587 -> light
    ['#808080', '#000000'], // 128/255 = 0.502
    ['#7f7f7f', '#ffffff'], // 127/255 = 0.498
    ['not a colour', '#000000'],
  ])('%s -> %s', (color, text) => {
    expect(contrastColor(color)).toBe(text);
  });
});

describe('leaf type lookup', () => {
  const types = [{ id: 'type-1', name: 'Task', color: '#B5EAD7' }];
  it('falls back to a light grey "Unknown" type with black text for a deleted type', () => {
    expect(typeColor(types, 'type-gone')).toBe('#f0f0f0');
    expect(typeName(types, 'type-gone')).toBe('Unknown');
    expect(contrastColor(typeColor(types, 'type-gone'))).toBe('#000000');
    expect(typeName(types, 'type-1')).toBe('Task');
  });

  it('appends the alpha to the colour text', () => {
    expect(withAlpha('#B5EAD7', '18')).toBe('#B5EAD718');
    expect(withAlpha('bogus', '18')).toBe('#f0f0f018');
  });
});

describe('priorityRank', () => {
  it.each([
    ['none', 0],
    ['low', 1],
    ['medium', 2],
    ['high', 3],
    ['priority', 4],
    ['urgent', -1],
  ])('%s -> %d', (p, rank) => expect(priorityRank(p)).toBe(rank));
});

describe('text on a tinted band', () => {
  // The default leaf types and a saturated and a dark colour, in both themes.
  const colours = ['#E0E0E0', '#B5EAD7', '#FFB7B2', '#C7CEEA', '#FFDAC1', '#d0021b', '#1f2937', '#ffffff'];
  const themes = Object.entries(PANEL_BACKGROUND);
  it.each(themes.flatMap(([theme, background]) => colours.map((c) => [theme, c, background])))(
    '%s theme, type colour %s: the detail head text reads at 4.5:1 or better',
    (_theme, colour, background) => {
      const band = drawnColor(colour, TINT.detailHeader, background);
      expect(contrastRatio(band, textOnTint(colour, TINT.detailHeader, background))).toBeGreaterThanOrEqual(4.5);
    },
  );

  it('a light type colour over the dark panel gets white text, over the light panel black', () => {
    expect(textOnTint('#B5EAD7', TINT.detailHeader, PANEL_BACKGROUND.dark)).toBe('#ffffff');
    expect(textOnTint('#B5EAD7', TINT.detailHeader, PANEL_BACKGROUND.light)).toBe('#000000');
  });
});

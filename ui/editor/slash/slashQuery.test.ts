// The slash trigger and query rule, and the table sizes a query stands for.
import { describe, expect, it } from 'vitest';
import { matchSlashQuery, tableEntryTitle, tableSizesFor } from './slashQuery';

describe('slash trigger', () => {
  it.each([
    ['/', ''],
    ['/head', 'head'],
    ['some text /bul', 'bul'],
    ['call(/ta', 'ta'],
    ['/heading 1', 'heading 1'],
    ['line\n/code', 'code'],
    ['/' + 'a'.repeat(75), 'a'.repeat(75)],
  ])('%j opens with query %j', (text, query) => {
    expect(matchSlashQuery(text)?.matchingString).toBe(query);
  });

  it.each([
    ['a/b'],
    ['http://x'],
    ['/' + 'a'.repeat(76)],
    ...'.,+*?$|#{}()^-[]\\/!%\'~=<>_:;@"'.split('').map((c) => [`/ab${c}`]),
  ])('%j does not open it', (text) => {
    expect(matchSlashQuery(text)).toBeNull();
  });

  it('reports where the slash starts so the query can be removed', () => {
    expect(matchSlashQuery('say /3x4')).toEqual({ leadOffset: 4, matchingString: '3x4', replaceableString: '/3x4' });
  });
});

describe('table entries', () => {
  it('gives one size for RxC and ten for R alone', () => {
    expect(tableSizesFor('3x4').map(tableEntryTitle)).toEqual(['3x4 Table']);
    expect(tableSizesFor('7').map(tableEntryTitle)).toEqual(Array.from({ length: 10 }, (_, i) => `7x${i + 1} Table`));
    expect(tableSizesFor('99x99')).toEqual([{ rows: 99, columns: 99 }]);
  });

  it.each(['', '0', '3x0', '100', '3x100', '3x', 'x4', 'table', '3 x 4'])('%j gives none', (q) => {
    expect(tableSizesFor(q)).toEqual([]);
  });
});

// The exchange file reader against damaged and random files, seeded with
// files the writers produce: whatever the bytes, reading either gives
// records or refuses with a reason; it never fails in any other way, which
// is what would leave an import half done or the settings window stuck.
import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { damaged } from '../testing/jsonMutation';
import { BODIES, THREADS, BRANCHES, LEAF_TYPES, TAGS, TEMPLATES } from './exchange.fixture';
import { branchExport, exchangeText, fullBackup } from './format';
import { parseExchangeText } from './header';
import { checkBranchExport, checkFullBackup } from './checkFile';

const now = new Date('2025-01-31T14:05:09.123Z');
const settings = { darkMode: false, defaultLeafType: 'type-1', branchOrder: ['client-1'] };
const SEEDS = [
  exchangeText(branchExport(BRANCHES[0], BODIES, THREADS, TAGS, LEAF_TYPES, now)),
  exchangeText(fullBackup(BRANCHES, BODIES, THREADS, TAGS, LEAF_TYPES, TEMPLATES, settings, now)),
];

/** Reads a file as an import does; the reason when it is refused. */
function read(text: string): { ok: true } | { ok: false; reason: string } {
  try {
    const file = parseExchangeText(text);
    if (file.type === 'branch') checkBranchExport(file);
    else checkFullBackup(file);
    return { ok: true };
  } catch (error) {
    // A refusal is a plain Error with a message; a TypeError or RangeError
    // would be the reader tripping over the file instead.
    expect(error).toBeInstanceOf(Error);
    expect((error as Error).constructor).toBe(Error);
    const reason = (error as Error).message;
    expect(reason.length).toBeGreaterThan(0);
    return { ok: false, reason };
  }
}

const strangeValue = fc.oneof(
  fc.constant(undefined),
  fc.constant(null),
  fc.boolean(),
  fc.integer(),
  fc.double(),
  fc.string(),
  fc.constantFrom('', 'yesterday-ish', '2024-13-45T99:00:00Z', 'NaN', '__proto__', 'constructor'),
  fc.jsonValue({ maxDepth: 3 }),
);

describe('exchange file reader', () => {
  it('reads the seed files it is fed', () => {
    for (const seed of SEEDS) expect(read(seed)).toEqual({ ok: true });
  });

  it('a seed file with values replaced or removed anywhere is read or refused with a reason', () => {
    fc.assert(
      fc.property(
        fc.constantFrom(...SEEDS),
        fc.array(fc.tuple(fc.nat(), strangeValue), { minLength: 1, maxLength: 4 }),
        (seed, changes) => {
          const text = JSON.stringify(damaged(JSON.parse(seed), changes));
          if (text !== undefined) read(text);
        },
      ),
      { numRuns: 400, seed: 20261213 },
    );
  });

  it('any text, cut-off seed files and random JSON are read or refused with a reason', () => {
    fc.assert(
      fc.property(
        fc.oneof(
          fc.string(),
          fc.jsonValue().map((v) => JSON.stringify(v)),
          fc.tuple(fc.constantFrom(...SEEDS), fc.nat()).map(([seed, n]) => seed.slice(0, n % seed.length)),
        ),
        (text) => {
          read(text);
        },
      ),
      { numRuns: 400, seed: 20261213 },
    );
  });
});

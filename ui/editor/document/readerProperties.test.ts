// The stored-document reader against damaged and random bodies, seeded with
// the stored documents of the golden set: whatever a body holds, opening it
// shows something, and what is shown is a document that reads back as
// itself. An exception here is a note that cannot be opened at all.
import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { damaged } from '@store/testing/jsonMutation';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { createDocumentEditor } from './headless';
import { loadDocument } from './load';
import { serializeEditor } from './serialize';

const GOLDEN = join(__dirname, 'golden');
const SEEDS = readdirSync(GOLDEN)
  .filter((f) => f.endsWith('.json'))
  .map((f) => readFileSync(join(GOLDEN, f), 'utf8'));

const editor = createDocumentEditor();
const again = createDocumentEditor();

/** Opens a body; what it shows must read back unchanged as a document. */
function open(text: string) {
  const kind = loadDocument(editor, text);
  expect(['document', 'converted', 'unreadable']).toContain(kind);
  const shown = serializeEditor(editor);
  expect(loadDocument(again, shown)).toBe('document');
  expect(serializeEditor(again)).toBe(shown);
}

// Values a damaged or hand-edited body could hold in any place, including
// node types of the catalogue in the wrong place.
const strangeValue = fc.oneof(
  fc.constant(undefined),
  fc.constant(null),
  fc.boolean(),
  fc.integer({ min: -5, max: 1e6 }),
  fc.double(),
  fc.string({ maxLength: 20 }),
  fc.constantFrom('paragraph', 'text', 'table', 'tablecell', 'listitem', 'code-highlight', 'image', 'root', 'link', 'layout-item'),
  fc.constantFrom('javascript:alert(1)', 'position:fixed; background:url(https://x.test/p.png)', '\u0000', '9'.repeat(400)),
  fc.jsonValue({ maxDepth: 2 }),
);

describe('stored document reader', () => {
  it('a golden document with values replaced or removed anywhere still opens as a document that reads back as itself', () => {
    fc.assert(
      fc.property(
        fc.constantFrom(...SEEDS),
        fc.array(fc.tuple(fc.nat(), strangeValue), { minLength: 1, maxLength: 3 }),
        (seed, changes) => {
          const text = JSON.stringify(damaged(JSON.parse(seed), changes));
          if (text !== undefined) open(text);
        },
      ),
      { numRuns: 150, seed: 20261213 },
    );
  }, 120_000);

  it('any text, cut-off documents and random JSON open as something', () => {
    fc.assert(
      fc.property(
        fc.oneof(
          fc.string(),
          fc.jsonValue({ maxDepth: 4 }).map((v) => JSON.stringify(v)),
          fc.tuple(fc.constantFrom(...SEEDS), fc.nat()).map(([seed, n]) => seed.slice(0, n % seed.length)),
        ),
        (text) => open(text),
      ),
      { numRuns: 300, seed: 20261213 },
    );
  }, 120_000);
});

// The search against a plain scorer written straight from its rules, on
// random workspaces and random typing: forward, back, jumps, with leafs and
// extracts changing between keystrokes. The search remembers what it found
// for earlier texts to skip work; whatever it remembers, every keystroke
// must give exactly what scoring that text from scratch gives.
import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import type { Branch, Leaf, LeafType } from '@store/records';
import { toIsoText } from '@store/dates';
import { makeLeaf } from '../filter/testLeaf.fixture';
import { commentTexts, noteText, setNoteTexts } from './noteTextIndex';
import { parseSearchQuery, type ParsedQuery } from './parseSearchQuery';
import { rankLeafs } from './searchLeafs';

const TYPES: LeafType[] = [
  { id: 'type-1', name: 'Task', color: '#B5EAD7' },
  { id: 'type-2', name: 'Bug', color: '#FFB7B2' },
];
const TAGS = [
  { id: 't1', name: 'Ab' },
  { id: 't2', name: 'ba' },
  { id: 't3', name: 'AB c' },
];
// Few letters, so that texts match often and extend each other; "İ" and "ß"
// change length in lower case, "K" (Kelvin) lowers to a plain "k".
const PIECES = ['a', 'b', 'ab', 'ba', 'A', 'B', ' ', 'c', 'İ', 'ß', 'K', 'k'];
const words = fc.array(fc.constantFrom(...PIECES), { maxLength: 8 }).map((p) => p.join(''));
const DAYS = [1, 2, 3].map((d) => new Date(Date.UTC(2025, 2, d, 12)));

interface LeafSpec {
  title: string;
  notes: string;
  comments: string[];
  tags: number[];
  typeId: string;
  status: string;
  priority: string;
  day: number;
}

const leafSpec: fc.Arbitrary<LeafSpec> = fc.record({
  title: words,
  notes: words,
  comments: fc.array(words, { maxLength: 3 }),
  tags: fc.uniqueArray(fc.nat(TAGS.length - 1), { maxLength: 2 }),
  typeId: fc.constantFrom('type-1', 'type-2', 'gone'),
  status: fc.constantFrom('todo', 'in-progress', 'on-hold', 'none'),
  priority: fc.constantFrom('none', 'low', 'high'),
  day: fc.nat(DAYS.length - 1),
});

let serial = 0;
/** A new leaf, or with `id` the changed copy of one (new title, comments, extract...). */
function leafOf(spec: LeafSpec, id?: string): Leaf {
  serial++;
  return makeLeaf({
    id: id ?? `leaf-${serial}`,
    title: spec.title,
    notes: spec.notes,
    comments: spec.comments.map((text, i) => ({ id: `c-${serial}-${i}`, text, timestamp: DAYS[0] })),
    tags: spec.tags.map((i) => TAGS[i]),
    typeId: spec.typeId,
    status: spec.status,
    priority: spec.priority,
    createdAt: DAYS[spec.day],
    updatedAt: new Date(Date.UTC(2025, 3, 1) + serial),
  });
}

const workspace = fc.array(fc.record({ name: words, leafs: fc.array(leafSpec, { maxLength: 6 }) }), { minLength: 1, maxLength: 4 });

const QUERY_WORDS = ['#a', '#b', '#', '@a', '@', 'type:b', 'type:', 'status:o', 'priority:', 'from:2025-03-02', 'to:2025-03-02'];
const query = fc.array(fc.oneof(fc.constantFrom(...QUERY_WORDS), words), { minLength: 1, maxLength: 3 }).map((w) => w.join(' '));

type Step =
  | { kind: 'type'; text: string }
  | { kind: 'back'; chars: number }
  | { kind: 'front'; text: string }
  | { kind: 'replace'; branch: number; leaf: number; spec: LeafSpec; sameNotes: boolean }
  | { kind: 'extract'; branch: number; leaf: number; text: string };

const step: fc.Arbitrary<Step> = fc.oneof(
  { weight: 4, arbitrary: fc.record({ kind: fc.constant('type' as const), text: fc.oneof(words, query) }) },
  { weight: 2, arbitrary: fc.record({ kind: fc.constant('back' as const), chars: fc.integer({ min: 1, max: 4 }) }) },
  { weight: 1, arbitrary: fc.record({ kind: fc.constant('front' as const), text: fc.constantFrom(...PIECES) }) },
  { weight: 1, arbitrary: fc.record({ kind: fc.constant('replace' as const), branch: fc.nat(), leaf: fc.nat(), spec: leafSpec, sameNotes: fc.boolean() }) },
  { weight: 1, arbitrary: fc.record({ kind: fc.constant('extract' as const), branch: fc.nat(), leaf: fc.nat(), text: words }) },
);

const someContains = (value: string, terms: string[]) => terms.some((t) => value.includes(t));

/** Every rule of the search, scored from scratch with no memory of earlier texts. */
function plainSearch(branches: Branch[], q: ParsedQuery) {
  const found = [];
  for (const branch of branches) {
    if (q.clients.length > 0 && !someContains(branch.name.toLowerCase(), q.clients)) continue;
    for (const leaf of branch.leafs) {
      let score = 0;
      const fields: { title?: true; notes?: true; comments?: string[] } = {};
      if (q.tags.length > 0) {
        if (!q.tags.every((term) => leaf.tags.some((t) => t.name.toLowerCase().includes(term)))) continue;
        score += 10;
      }
      if (q.types.length > 0) {
        const type = TYPES.find((t) => t.id === leaf.typeId);
        if (!type || !someContains(type.name.toLowerCase(), q.types)) continue;
        score += 5;
      }
      if (q.statuses.length > 0) {
        if (!someContains(leaf.status, q.statuses)) continue;
        score += 5;
      }
      if (q.priorities.length > 0) {
        if (!someContains(leaf.priority, q.priorities)) continue;
        score += 5;
      }
      if (q.dateFrom && leaf.createdAt < q.dateFrom) continue;
      if (q.dateTo && leaf.createdAt > q.dateTo) continue;
      if (q.textQuery) {
        const t = q.textQuery;
        if (leaf.title.toLowerCase().includes(t)) {
          fields.title = true;
          score += 20;
        }
        if (noteText(leaf).toLowerCase().includes(t)) {
          fields.notes = true;
          score += 15;
        }
        const comments = commentTexts(leaf).filter((c) => c.toLowerCase().includes(t));
        if (comments.length > 0) {
          fields.comments = comments;
          score += 10 * comments.length;
        }
        if (!fields.title && !fields.notes && !fields.comments) continue;
      }
      found.push({ branch: branch.id, leaf: leaf.id, score, fields });
    }
  }
  return found.sort((a, b) => b.score - a.score);
}

describe('search while typing', () => {
  it('gives at every keystroke what scoring the text from scratch gives', () => {
    fc.assert(
      fc.property(workspace, fc.array(step, { minLength: 1, maxLength: 25 }), (spec, steps) => {
        let branches: Branch[] = spec.map((b, i) => ({ id: `b-${i}`, name: b.name, leafs: b.leafs.map((l) => leafOf(l)) }));
        let text = '';
        for (const s of steps) {
          if (s.kind === 'replace' || s.kind === 'extract') {
            const branch = branches[s.branch % branches.length];
            if (branch.leafs.length === 0) continue;
            const at = s.leaf % branch.leafs.length;
            const old = branch.leafs[at];
            if (s.kind === 'extract') {
              // The extract moves on without a new workspace (a refresh arriving).
              setNoteTexts([[old.id, { updatedAt: toIsoText(old.updatedAt), text: s.text, comments: commentTexts(old) }]]);
            } else {
              // Most edits leave the body as it was and change the title, comments or tags.
              const spec = s.sameNotes ? { ...s.spec, notes: noteText(old) } : s.spec;
              const leafs = branch.leafs.map((l, i) => (i === at ? leafOf(spec, old.id) : l));
              branches = branches.map((b) => (b === branch ? { ...b, leafs } : b));
            }
          } else if (s.kind === 'back') {
            text = text.slice(0, Math.max(0, text.length - s.chars));
          } else if (s.kind === 'front') {
            // Typed with the caret moved to the start.
            text = s.text + text;
          } else {
            // Typed one character at a time, as the field reports it.
            for (const ch of s.text) {
              text += ch;
              check(branches, text);
            }
            continue;
          }
          check(branches, text);
        }
      }),
      { seed: 20261214, numRuns: 300 },
    );
    // Three hundred seeded workspaces take a few seconds alone; a busy
    // machine must not turn that into a failure.
  }, 60_000);
});

function check(branches: Branch[], text: string) {
  const q = parseSearchQuery(text);
  const expected = plainSearch(branches, q);
  const ranked = rankLeafs(branches, q, TYPES);
  expect(ranked.length).toBe(expected.length);
  // Records are made when asked for, here from the last rank up.
  const got = [];
  for (let rank = ranked.length - 1; rank >= 0; rank--) {
    const r = ranked.at(rank);
    expect([ranked.branchAt(rank), ranked.notesMatchAt(rank), ranked.commentMatchesAt(rank)]).toEqual([r.client, !!r.matchedFields.notes, r.matchedFields.comments?.length ?? 0]);
    got.unshift({ branch: r.client.id, leaf: r.item.id, score: r.relevanceScore, fields: r.matchedFields });
  }
  expect(got).toEqual(expected);
  const counts = new Map<string, number>();
  for (const r of expected) counts.set(r.branch, (counts.get(r.branch) ?? 0) + 1);
  expect(ranked.countsByBranch()).toEqual(counts);
}

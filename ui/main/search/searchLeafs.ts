// Ranked search over every leaf of every branch. The shared table filter does
// not apply here.
import type { Branch, LeafType } from '@store/records';
import type { ParsedQuery } from './parseSearchQuery';
import { searchIndex, tagNamesOf } from './searchIndex';
import { extendedScan, findFrom, FOUND, knownMisses, MISSING, rememberScan, type TextScan } from './textScan';
import { NOTES, RankedHits, TITLE, type SearchResult } from './rankedHits';

export type { MatchedFields, SearchResult } from './rankedHits';
export { RankedHits } from './rankedHits';

const someContains = (value: string, terms: readonly string[]) => terms.some((t) => value.includes(t));

/**
 * For each branch in order (skipped unless its name holds one of the @terms),
 * each leaf in order: every prefix test must pass, then the text phrase must
 * occur in the title (+20), the notes (+15) or some comments (+10 each).
 * The matches come back ranked but not yet made into result records: a
 * keystroke that matches thousands of leafs makes only those drawn.
 */
export function rankLeafs(branches: readonly Branch[], q: ParsedQuery, leafTypes: readonly LeafType[]): RankedHits {
  const index = searchIndex(branches);
  const count = index.leafs.length;
  const typeNames = new Map(leafTypes.map((t) => [t.id, t.name.toLowerCase()]));
  const tagNames = q.tags.length > 0 ? tagNamesOf(index) : null;
  const from = q.dateFrom ? q.dateFrom.getTime() : null;
  const to = q.dateTo ? q.dateTo.getTime() : null;
  const text = q.textQuery;
  let scan: TextScan | null = null;
  let before: TextScan | null = null;
  let misses: Uint8Array | null = null;
  if (text) {
    before = extendedScan(index.scans, text);
    misses = knownMisses(index.scans, text);
    scan = { text, state: new Uint8Array(count), at: new Int32Array(index.fieldStart[count]) };
  }
  // Per leaf: score, matched fields (TITLE | NOTES) and matching comments.
  const scores = new Int32Array(count);
  const fields = new Uint8Array(count);
  const commentHits = new Int32Array(count);
  const found = new Int32Array(count);
  let hits = 0;
  for (let b = 0; b < branches.length; b++) {
    if (q.clients.length > 0 && !someContains(branches[b].name.toLowerCase(), q.clients)) continue;
    for (let i = index.branchStart[b], end = index.branchStart[b + 1]; i < end; i++) {
      const leaf = index.leafs[i];
      let score = 0;
      if (tagNames) {
        const names = tagNames[i];
        if (!q.tags.every((term) => names.some((n) => n.includes(term)))) continue;
        score += 10;
      }
      if (q.types.length > 0) {
        const name = typeNames.get(leaf.typeId);
        if (name === undefined || !someContains(name, q.types)) continue;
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
      if (from !== null && leaf.createdAt.getTime() < from) continue;
      if (to !== null && leaf.createdAt.getTime() > to) continue;
      if (scan) {
        if (misses?.[i] === MISSING || before?.state[i] === MISSING) {
          scan.state[i] = MISSING;
          continue;
        }
        const known = before !== null && before.state[i] === FOUND ? before.at : null;
        const f = index.fieldStart[i];
        const at = scan.at;
        at[f] = findFrom(index.titles[i], text, known?.[f]);
        at[f + 1] = findFrom(index.notes[i], text, known?.[f + 1]);
        let matched = 0;
        if (at[f] >= 0) {
          matched |= TITLE;
          score += 20;
        }
        if (at[f + 1] >= 0) {
          matched |= NOTES;
          score += 15;
        }
        const lower = index.comments[i];
        let inComments = 0;
        for (let c = 0; c < lower.length; c++) {
          at[f + 2 + c] = findFrom(lower[c], text, known?.[f + 2 + c]);
          if (at[f + 2 + c] >= 0) inComments++;
        }
        score += 10 * inComments;
        scan.state[i] = matched !== 0 || inComments > 0 ? FOUND : MISSING;
        if (scan.state[i] === MISSING) continue;
        fields[i] = matched;
        commentHits[i] = inComments;
      }
      scores[i] = score;
      found[hits++] = i;
    }
  }
  if (scan) rememberScan(index.scans, scan);
  return new RankedHits(index, scan, byScore(found.subarray(0, hits), scores), scores, fields, commentHits);
}

/** The ranked results as records, every one of them made at once. */
export function searchLeafs(branches: readonly Branch[], q: ParsedQuery, leafTypes: readonly LeafType[]): SearchResult[] {
  const ranked = rankLeafs(branches, q, leafTypes);
  return Array.from({ length: ranked.length }, (_, rank) => ranked.at(rank));
}

/**
 * Highest score first; equal scores keep their order (branch order, then
 * leaf order). Scores take few values, so the leafs are dealt into one run
 * per score instead of being compared with each other.
 */
function byScore(leafs: Int32Array, scores: Int32Array): Int32Array {
  const counts = new Map<number, number>();
  for (const i of leafs) counts.set(scores[i], (counts.get(scores[i]) ?? 0) + 1);
  if (counts.size <= 1) return leafs;
  const next = new Map<number, number>();
  let offset = 0;
  for (const score of [...counts.keys()].sort((a, b) => b - a)) {
    next.set(score, offset);
    offset += counts.get(score)!;
  }
  const sorted = new Int32Array(leafs.length);
  for (const i of leafs) {
    const at = next.get(scores[i])!;
    sorted[at] = i;
    next.set(scores[i], at + 1);
  }
  return sorted;
}

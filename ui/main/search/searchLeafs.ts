// Ranked search over every leaf of every branch. The shared table filter does
// not apply here.
import type { Branch, LeafType } from '@store/records';
import type { ParsedQuery } from './parseSearchQuery';
import { searchIndex, tagNamesOf, type SearchIndex } from './searchIndex';
import { extendedScan, findFrom, FOUND, knownMisses, MISSING, rememberScan, type TextScan } from './textScan';
import { NOTES, RankedHits, TITLE, type SearchResult } from './rankedHits';
import { charMask, ownBit } from './charMask';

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
  const passing = passingLeafs(index, q, leafTypes);
  // Every prefix test adds the same points to every leaf that passes it.
  const base = (q.tags.length > 0 ? 10 : 0) + (q.types.length > 0 ? 5 : 0) + (q.statuses.length > 0 ? 5 : 0) + (q.priorities.length > 0 ? 5 : 0);
  const scores = new Int32Array(count);
  const fields = new Uint8Array(count);
  const commentHits = new Int32Array(count);
  const text = q.textQuery;
  if (!text) {
    for (const i of passing) scores[i] = base;
    return new RankedHits(index, null, passing, scores, fields, commentHits);
  }
  const { slots, fieldStart, masks } = index;
  const before = extendedScan(index.scans, text);
  // Typing on: only the leafs the shorter text was found in can hold this
  // one, and every other leaf keeps what the shorter text learnt of it.
  const onlyHits = before !== null && before.over === passing;
  const misses = onlyHits ? null : knownMisses(index.scans, text);
  const knownLength = before?.sure ?? 0;
  const state = onlyHits ? before.state.slice() : new Uint8Array(count);
  const at = new Int32Array(slots.length);
  const visit = onlyHits ? before.hits : passing;
  const hits = new Int32Array(visit.length);
  // A slot without every character of the text cannot hold it; one letter
  // with a bit of its own is answered by the bits alone, at a position not
  // known yet (the start of the slot stands for "here or later").
  const needs = charMask(text);
  const byBits = text.length === 1 && ownBit(text.charCodeAt(0));
  let found = 0;
  let top = base;
  for (const i of visit) {
    if (misses?.[i] === MISSING || before?.state[i] === MISSING) {
      state[i] = MISSING;
      continue;
    }
    const known = before !== null && before.state[i] === FOUND ? before.at : null;
    const first = fieldStart[i];
    const end = fieldStart[i + 1];
    for (let s = first; s < end; s++) {
      if ((masks[s] & needs) !== needs) at[s] = -1;
      else if (byBits) at[s] = 0;
      else at[s] = known === null ? slots[s].indexOf(text) : findFrom(slots[s], text, known[s], knownLength);
    }
    let inComments = 0;
    for (let s = first + 2; s < end; s++) if (at[s] >= 0) inComments++;
    const matched = (at[first] >= 0 ? TITLE : 0) | (at[first + 1] >= 0 ? NOTES : 0);
    if (matched === 0 && inComments === 0) {
      state[i] = MISSING;
      continue;
    }
    state[i] = FOUND;
    const score = base + (matched & TITLE ? 20 : 0) + (matched & NOTES ? 15 : 0) + 10 * inComments;
    scores[i] = score;
    fields[i] = matched;
    commentHits[i] = inComments;
    if (score > top) top = score;
    hits[found++] = i;
  }
  const scan: TextScan = { text, sure: byBits ? 0 : text.length, state, at, over: passing, hits: hits.subarray(0, found) };
  rememberScan(index.scans, scan);
  return new RankedHits(index, scan, byScore(scan.hits, scores, top), scores, fields, commentHits);
}

/**
 * The leafs that pass the query's tests other than its text, in branch and
 * leaf order. Typing the text part leaves these tests as they were, so the
 * last list is kept for the next keystroke (and tells the text scans that
 * they looked at the same leafs).
 */
function passingLeafs(index: SearchIndex, q: ParsedQuery, leafTypes: readonly LeafType[]): Int32Array {
  const key = JSON.stringify([q.tags, q.clients, q.types, q.statuses, q.priorities, q.dateFrom?.getTime() ?? null, q.dateTo?.getTime() ?? null]);
  const kept = index.passing;
  if (kept && kept.key === key && kept.leafTypes === leafTypes) return kept.leafs;
  const typeNames = new Map(leafTypes.map((t) => [t.id, t.name.toLowerCase()]));
  const tagNames = q.tags.length > 0 ? tagNamesOf(index) : null;
  const from = q.dateFrom ? q.dateFrom.getTime() : null;
  const to = q.dateTo ? q.dateTo.getTime() : null;
  const { branches } = index;
  const leafs = new Int32Array(index.leafs.length);
  let n = 0;
  for (let b = 0; b < branches.length; b++) {
    if (q.clients.length > 0 && !someContains(branches[b].name.toLowerCase(), q.clients)) continue;
    for (let i = index.branchStart[b], end = index.branchStart[b + 1]; i < end; i++) {
      const leaf = index.leafs[i];
      if (tagNames) {
        const names = tagNames[i];
        if (!q.tags.every((term) => names.some((name) => name.includes(term)))) continue;
      }
      if (q.types.length > 0) {
        const name = typeNames.get(leaf.typeId);
        if (name === undefined || !someContains(name, q.types)) continue;
      }
      if (q.statuses.length > 0 && !someContains(leaf.status, q.statuses)) continue;
      if (q.priorities.length > 0 && !someContains(leaf.priority, q.priorities)) continue;
      if (from !== null && leaf.createdAt.getTime() < from) continue;
      if (to !== null && leaf.createdAt.getTime() > to) continue;
      leafs[n++] = i;
    }
  }
  index.passing = { key, leafTypes, leafs: leafs.slice(0, n) };
  return index.passing.leafs;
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
/** `top`: the highest score of any of them. */
function byScore(leafs: Int32Array, scores: Int32Array, top: number): Int32Array {
  const runs = new Int32Array(top + 2);
  for (const i of leafs) runs[scores[i]]++;
  // runs[s] becomes where the run of score s starts: after every higher score.
  let offset = 0;
  for (let score = top; score >= 0; score--) {
    const n = runs[score];
    runs[score] = offset;
    offset += n;
  }
  const sorted = new Int32Array(leafs.length);
  for (const i of leafs) sorted[runs[scores[i]]++] = i;
  return sorted;
}

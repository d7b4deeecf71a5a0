// Ranked search over every leaf of every branch. The shared table filter does
// not apply here.
import type { Branch, Leaf, LeafType } from '@store/records';
import type { ParsedQuery } from './parseSearchQuery';
import { searchIndex, tagNamesOf } from './searchIndex';
import { extendedScan, findFrom, FOUND, knownMisses, MISSING, rememberScan, type TextScan } from './textScan';

export interface MatchedFields {
  title?: true;
  notes?: true;
  comments?: string[];
}

export interface SearchResult {
  client: Branch;
  item: Leaf;
  matchedFields: MatchedFields;
  relevanceScore: number;
}

const someContains = (value: string, terms: readonly string[]) => terms.some((t) => value.includes(t));

/**
 * For each branch in order (skipped unless its name holds one of the @terms),
 * each leaf in order: every prefix test must pass, then the text phrase must
 * occur in the title (+20), the notes (+15) or some comments (+10 each).
 */
export function searchLeafs(branches: readonly Branch[], q: ParsedQuery, leafTypes: readonly LeafType[]): SearchResult[] {
  const index = searchIndex(branches);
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
    scan = { text, state: new Uint8Array(index.leafs.length), at: new Int32Array(index.fieldStart[index.leafs.length]) };
  }
  const results: SearchResult[] = [];
  for (let b = 0; b < branches.length; b++) {
    const branch = branches[b];
    if (q.clients.length > 0 && !someContains(branch.name.toLowerCase(), q.clients)) continue;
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
      const matchedFields: MatchedFields = {};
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
        let any = false;
        if (at[f] >= 0) {
          matchedFields.title = true;
          score += 20;
          any = true;
        }
        if (at[f + 1] >= 0) {
          matchedFields.notes = true;
          score += 15;
          any = true;
        }
        const lower = index.comments[i];
        let comments: string[] | null = null;
        for (let c = 0; c < lower.length; c++) {
          at[f + 2 + c] = findFrom(lower[c], text, known?.[f + 2 + c]);
          if (at[f + 2 + c] >= 0) (comments ??= []).push(leaf.comments[c].text);
        }
        if (comments) {
          matchedFields.comments = comments;
          score += 10 * comments.length;
          any = true;
        }
        scan.state[i] = any ? FOUND : MISSING;
        if (!any) continue;
      }
      results.push({ client: branch, item: leaf, matchedFields, relevanceScore: score });
    }
  }
  if (scan) rememberScan(index.scans, scan);
  return byScore(results);
}

/**
 * Highest score first; equal scores keep their order (branch order, then
 * leaf order). Scores take few values, so the results are dealt into one
 * run per score instead of being compared with each other.
 */
function byScore(results: SearchResult[]): SearchResult[] {
  const counts = new Map<number, number>();
  for (const r of results) counts.set(r.relevanceScore, (counts.get(r.relevanceScore) ?? 0) + 1);
  if (counts.size <= 1) return results;
  const next = new Map<number, number>();
  let offset = 0;
  for (const score of [...counts.keys()].sort((a, b) => b - a)) {
    next.set(score, offset);
    offset += counts.get(score)!;
  }
  const sorted = new Array<SearchResult>(results.length);
  for (const r of results) {
    const at = next.get(r.relevanceScore)!;
    sorted[at] = r;
    next.set(r.relevanceScore, at + 1);
  }
  return sorted;
}

/** Number of results per branch id, for the sidebar's badges. */
export function countByBranch(results: readonly SearchResult[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const r of results) counts.set(r.client.id, (counts.get(r.client.id) ?? 0) + 1);
  return counts;
}

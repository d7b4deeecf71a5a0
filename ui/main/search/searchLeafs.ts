// Ranked search over every leaf of every branch. The shared table filter does
// not apply here.
import type { Branch, Leaf, LeafType } from '@store/records';
import type { ParsedQuery } from './parseSearchQuery';
import { lowerComments, lowerPlainText } from './plainTextCache';
import { knownMisses, recordMisses } from './textMisses';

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

interface TextMemo {
  before: WeakSet<Leaf> | null;
  now: WeakSet<Leaf>;
}

function scoreLeaf(leaf: Leaf, q: ParsedQuery, typeNames: Map<string, string>, memo: TextMemo | null): (MatchedFields & { score: number }) | null {
  let score = 0;
  if (q.tags.length > 0) {
    const names = leaf.tags.map((t) => t.name.toLowerCase());
    if (!q.tags.every((term) => names.some((n) => n.includes(term)))) return null;
    score += 10;
  }
  if (q.types.length > 0) {
    const name = typeNames.get(leaf.typeId);
    if (name === undefined || !someContains(name, q.types)) return null;
    score += 5;
  }
  if (q.statuses.length > 0) {
    if (!someContains(leaf.status, q.statuses)) return null;
    score += 5;
  }
  if (q.priorities.length > 0) {
    if (!someContains(leaf.priority, q.priorities)) return null;
    score += 5;
  }
  if (q.dateFrom && leaf.createdAt.getTime() < q.dateFrom.getTime()) return null;
  if (q.dateTo && leaf.createdAt.getTime() > q.dateTo.getTime()) return null;
  const fields: MatchedFields & { score: number } = { score };
  if (q.textQuery && memo) {
    const text = q.textQuery;
    if (memo.before?.has(leaf)) {
      memo.now.add(leaf);
      return null;
    }
    let any = false;
    if (leaf.title.toLowerCase().includes(text)) {
      fields.title = true;
      fields.score += 20;
      any = true;
    }
    if (lowerPlainText(leaf).includes(text)) {
      fields.notes = true;
      fields.score += 15;
      any = true;
    }
    const lower = lowerComments(leaf);
    const comments: string[] = [];
    for (let i = 0; i < lower.length; i++) if (lower[i].includes(text)) comments.push(leaf.comments[i].text);
    if (comments.length > 0) {
      fields.comments = comments;
      fields.score += 10 * comments.length;
      any = true;
    }
    if (!any) {
      memo.now.add(leaf);
      return null;
    }
  }
  return fields;
}

export function searchLeafs(branches: readonly Branch[], q: ParsedQuery, leafTypes: readonly LeafType[]): SearchResult[] {
  const typeNames = new Map(leafTypes.map((t) => [t.id, t.name.toLowerCase()]));
  const memo: TextMemo | null = q.textQuery ? { before: knownMisses(q.textQuery), now: recordMisses(q.textQuery) } : null;
  const results: SearchResult[] = [];
  for (const branch of branches) {
    if (q.clients.length > 0 && !someContains(branch.name.toLowerCase(), q.clients)) continue;
    for (const leaf of branch.leafs) {
      const hit = scoreLeaf(leaf, q, typeNames, memo);
      if (!hit) continue;
      const { score, ...matchedFields } = hit;
      results.push({ client: branch, item: leaf, matchedFields, relevanceScore: score });
    }
  }
  // Array sort is stable: equal scores keep branch order, then leaf order.
  return results.sort((a, b) => b.relevanceScore - a.relevanceScore);
}

/** Number of results per branch id, for the sidebar's badges. */
export function countByBranch(results: readonly SearchResult[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const r of results) counts.set(r.client.id, (counts.get(r.client.id) ?? 0) + 1);
  return counts;
}

// Ranked search over every leaf of every branch. The shared table filter does
// not apply here.
import type { Branch, Leaf, LeafType } from '@store/records';
import type { ParsedQuery } from './parseSearchQuery';
import { leafTexts } from './plainTextCache';
import { fieldPositions, findFrom, knownMisses, recordMisses, type FieldPositions } from './textMisses';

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
  positionsBefore: WeakMap<Leaf, FieldPositions> | null;
  positionsNow: WeakMap<Leaf, FieldPositions>;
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
    const prev = memo.positionsBefore?.get(leaf);
    const texts = leafTexts(leaf);
    const lower = texts.commentsLower;
    const at: FieldPositions = new Array(2 + lower.length);
    at[0] = findFrom(texts.titleLower, text, prev?.[0]);
    at[1] = findFrom(texts.lower, text, prev?.[1]);
    if (at[0] >= 0) {
      fields.title = true;
      fields.score += 20;
      any = true;
    }
    if (at[1] >= 0) {
      fields.notes = true;
      fields.score += 15;
      any = true;
    }
    const comments: string[] = [];
    for (let i = 0; i < lower.length; i++) {
      at[2 + i] = findFrom(lower[i], text, prev?.[2 + i]);
      if (at[2 + i] >= 0) comments.push(leaf.comments[i].text);
    }
    memo.positionsNow.set(leaf, at);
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
  let memo: TextMemo | null = null;
  if (q.textQuery) {
    const positions = fieldPositions(q.textQuery);
    memo = { before: knownMisses(q.textQuery), now: recordMisses(q.textQuery), positionsBefore: positions.before, positionsNow: positions.now };
  }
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

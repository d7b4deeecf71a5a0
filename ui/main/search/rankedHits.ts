// The matches of one search in ranked order, held as numbers per leaf. A
// query can match every leaf of the workspace while the panel draws a few
// dozen of them, so a result record is made only when something asks for
// that rank (and then kept, so a drawn card keeps its record).
import type { Branch, Leaf } from '@store/records';
import type { TextScan } from './textScan';
import { commentTexts } from './noteTextIndex';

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

/** Bits of a leaf's matched fields. */
export const TITLE = 1;
export const NOTES = 2;

/** The leafs searched, in branch and leaf order (see searchIndex.ts). */
export interface SearchedLeafs {
  branches: readonly Branch[];
  leafs: readonly Leaf[];
  /** Position in `branches` of each leaf's branch. */
  branchOf: Int32Array;
  /** First text slot of each leaf in a scan's positions (title, notes, then comments). */
  fieldStart: Int32Array;
}

export class RankedHits {
  private readonly made = new Map<number, SearchResult>();
  private counts: Map<string, number> | null = null;

  /**
   * `order`: leaf positions, highest score first; `scores`, `fields` and
   * `commentHits` are per leaf position; `scan` holds where the text was
   * found in each text slot (none for a query without text).
   */
  constructor(
    private readonly searched: SearchedLeafs,
    private readonly scan: TextScan | null,
    private readonly order: Int32Array,
    private readonly scores: Int32Array,
    private readonly fields: Uint8Array,
    private readonly commentHits: Int32Array,
  ) {}

  static readonly none = new RankedHits(
    { branches: [], leafs: [], branchOf: new Int32Array(0), fieldStart: new Int32Array(1) },
    null,
    new Int32Array(0),
    new Int32Array(0),
    new Uint8Array(0),
    new Int32Array(0),
  );

  get length(): number {
    return this.order.length;
  }

  /** The branch of the result at this rank. */
  branchAt(rank: number): Branch {
    return this.searched.branches[this.searched.branchOf[this.order[rank]]];
  }

  /** The position of that branch in the branches searched, below `branchCount`. */
  branchIndexAt(rank: number): number {
    return this.searched.branchOf[this.order[rank]];
  }

  get branchCount(): number {
    return this.searched.branches.length;
  }

  notesMatchAt(rank: number): boolean {
    return (this.fields[this.order[rank]] & NOTES) !== 0;
  }

  /** How many comments of the result at this rank matched. */
  commentMatchesAt(rank: number): number {
    return this.commentHits[this.order[rank]];
  }

  /** The result record at this rank, made when first asked for. */
  at(rank: number): SearchResult {
    let result = this.made.get(rank);
    if (result) return result;
    const i = this.order[rank];
    const leaf = this.searched.leafs[i];
    const matchedFields: MatchedFields = {};
    if (this.fields[i] & TITLE) matchedFields.title = true;
    if (this.fields[i] & NOTES) matchedFields.notes = true;
    if (this.commentHits[i] > 0 && this.scan) {
      const first = this.searched.fieldStart[i] + 2;
      matchedFields.comments = commentTexts(leaf).filter((_, c) => this.scan!.at[first + c] >= 0);
    }
    result = { client: this.branchAt(rank), item: leaf, matchedFields, relevanceScore: this.scores[i] };
    this.made.set(rank, result);
    return result;
  }

  /** Number of results per branch id, for the sidebar's badges. */
  countsByBranch(): ReadonlyMap<string, number> {
    if (this.counts) return this.counts;
    const perBranch = new Int32Array(this.searched.branches.length);
    for (const i of this.order) perBranch[this.searched.branchOf[i]]++;
    this.counts = new Map();
    perBranch.forEach((n, b) => {
      if (n > 0) this.counts!.set(this.searched.branches[b].id, n);
    });
    return this.counts;
  }
}

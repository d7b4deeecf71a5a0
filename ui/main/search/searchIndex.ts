// Every leaf of the workspace in one flat list, in branch and leaf order,
// with the lower-case texts the search compares against. Built once for a
// branches list and a version of the notes extracts, then shared by every
// keystroke until either changes; a query's text scans are remembered on it
// (textScan.ts), so they die with the texts they were made from.
import type { Branch, Leaf, LeafType } from '@store/records';
import { leafTexts } from './plainTextCache';
import { noteTextsVersion } from './noteTextIndex';
import type { TextScans } from './textScan';

export interface SearchIndex {
  branches: readonly Branch[];
  /** Extracts' version the texts were taken at. */
  textsVersion: number;
  leafs: Leaf[];
  /** Leafs of branch b are leafs[branchStart[b]] up to leafs[branchStart[b + 1]]. */
  branchStart: Int32Array;
  /** Position in `branches` of each leaf's branch. */
  branchOf: Int32Array;
  /**
   * The lower-case texts of every leaf in one list: title, notes, then each
   * comment of leaf i are slots[fieldStart[i]] up to slots[fieldStart[i + 1]].
   */
  slots: string[];
  fieldStart: Int32Array;
  /** Lower-case tag names of each leaf, filled at the first tag query. */
  tagNames: string[][] | null;
  scans: TextScans;
  /** The leafs that passed the last query's tests other than its text (see searchLeafs.ts). */
  passing: { key: string; leafTypes: readonly LeafType[]; leafs: Int32Array } | null;
}

let current: SearchIndex | null = null;

/** The index of these branches with the extracts as they are now. */
export function searchIndex(branches: readonly Branch[]): SearchIndex {
  const version = noteTextsVersion();
  if (current && current.branches === branches && current.textsVersion === version) return current;
  let count = 0;
  for (const b of branches) count += b.leafs.length;
  const leafs: Leaf[] = new Array(count);
  const slots: string[] = [];
  const branchStart = new Int32Array(branches.length + 1);
  const branchOf = new Int32Array(count);
  const fieldStart = new Int32Array(count + 1);
  let i = 0;
  branches.forEach((b, bi) => {
    branchStart[bi] = i;
    for (const leaf of b.leafs) {
      const texts = leafTexts(leaf);
      leafs[i] = leaf;
      branchOf[i] = bi;
      fieldStart[i] = slots.length;
      slots.push(texts.titleLower, texts.lower, ...texts.commentsLower);
      i++;
    }
  });
  branchStart[branches.length] = count;
  fieldStart[count] = slots.length;
  current = { branches, textsVersion: version, leafs, branchStart, branchOf, slots, fieldStart, tagNames: null, scans: { byText: new Map(), last: null }, passing: null };
  return current;
}

export function tagNamesOf(index: SearchIndex): string[][] {
  index.tagNames ??= index.leafs.map((leaf) => leaf.tags.map((t) => t.name.toLowerCase()));
  return index.tagNames;
}

// Every leaf of the workspace in one flat list, in branch and leaf order,
// with the lower-case texts the search compares against. Built once for a
// branches list and a version of the notes extracts, then shared by every
// keystroke until either changes; a query's text scans are remembered on it
// (textScan.ts), so they die with the texts they were made from.
import type { Branch, Leaf } from '@store/records';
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
  titles: string[];
  notes: string[];
  comments: string[][];
  /** Title, notes, then each comment of leaf i have the text slots fieldStart[i] up to fieldStart[i + 1]. */
  fieldStart: Int32Array;
  /** Lower-case tag names of each leaf, filled at the first tag query. */
  tagNames: string[][] | null;
  scans: TextScans;
}

let current: SearchIndex | null = null;

/** The index of these branches with the extracts as they are now. */
export function searchIndex(branches: readonly Branch[]): SearchIndex {
  const version = noteTextsVersion();
  if (current && current.branches === branches && current.textsVersion === version) return current;
  let count = 0;
  for (const b of branches) count += b.leafs.length;
  const leafs: Leaf[] = new Array(count);
  const titles: string[] = new Array(count);
  const notes: string[] = new Array(count);
  const comments: string[][] = new Array(count);
  const branchStart = new Int32Array(branches.length + 1);
  const branchOf = new Int32Array(count);
  const fieldStart = new Int32Array(count + 1);
  let i = 0;
  let fields = 0;
  branches.forEach((b, bi) => {
    branchStart[bi] = i;
    for (const leaf of b.leafs) {
      const texts = leafTexts(leaf);
      leafs[i] = leaf;
      branchOf[i] = bi;
      titles[i] = texts.titleLower;
      notes[i] = texts.lower;
      comments[i] = texts.commentsLower;
      fieldStart[i] = fields;
      fields += 2 + texts.commentsLower.length;
      i++;
    }
  });
  branchStart[branches.length] = count;
  fieldStart[count] = fields;
  current = { branches, textsVersion: version, leafs, branchStart, branchOf, titles, notes, comments, fieldStart, tagNames: null, scans: { byText: new Map(), last: null } };
  return current;
}

export function tagNamesOf(index: SearchIndex): string[][] {
  index.tagNames ??= index.leafs.map((leaf) => leaf.tags.map((t) => t.name.toLowerCase()));
  return index.tagNames;
}

// Every leaf of the workspace in one flat list, in branch and leaf order,
// with the lower-case texts the search compares against. Built once for a
// branches list and a version of the notes extracts, then shared by every
// keystroke until either changes; a query's text scans are remembered on it
// (textScan.ts), so they die with the texts they were made from.
import type { Branch, Leaf, LeafType } from '@store/records';
import { leafTexts } from './plainTextCache';
import { noteTextsVersion } from './noteTextIndex';
import type { TextScans } from './textScan';
import { charMask } from './charMask';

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
  /** The characters each slot holds (charMask.ts), so most slots that lack a phrase are never read. */
  masks: Int32Array;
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
  const masks = slotMasks(slots, current);
  current = { branches, textsVersion: version, leafs, branchStart, branchOf, slots, fieldStart, masks, tagNames: null, scans: { byText: new Map(), last: null }, passing: null };
  return current;
}

/**
 * Reading every character of the workspace takes a while, so the masks of
 * texts that the last index already held (the same strings: an edit or a
 * fresh extract changes a few leafs) are taken from it.
 */
function slotMasks(slots: readonly string[], previous: SearchIndex | null): Int32Array {
  const masks = new Int32Array(slots.length);
  const known = new Map<string, number>();
  if (previous) {
    // Strings held by the last index: keyed by the text, found again when the same string comes back.
    previous.slots.forEach((text, s) => known.set(text, previous.masks[s]));
  }
  for (let s = 0; s < slots.length; s++) masks[s] = known.get(slots[s]) ?? charMask(slots[s]);
  return masks;
}

export function tagNamesOf(index: SearchIndex): string[][] {
  index.tagNames ??= index.leafs.map((leaf) => leaf.tags.map((t) => t.name.toLowerCase()));
  return index.tagNames;
}

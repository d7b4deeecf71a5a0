// The one record every part of the note editor reads the leafs, types, tags
// and leaf callbacks from (references, pickers, the hashtag rule).
import { createContext, useContext, useMemo } from 'react';
import type { Leaf, LeafType, Tag } from '@store/records';

export interface LeafContextValue {
  leafs: Leaf[];
  /** The host is still reading the leafs: one not in `leafs` may yet come. */
  leafsLoading: boolean;
  leafTypes: LeafType[];
  allTags: Tag[];
  currentLeaf?: Leaf;
  onUpdateLeaf?: (leaf: Leaf) => void | Promise<unknown>;
  onOpenInNewWindow?: (leaf: Leaf) => void | Promise<unknown>;
  onTagsChange?: (tags: Tag[]) => void;
  onDroppedAutoTags?: (tagIds: string[]) => void | Promise<unknown>;
}

export interface LeafContextInputs {
  allLeafs?: Leaf[];
  currentBranchLeafs?: Leaf[];
  leafsLoading?: boolean;
  leafTypes?: LeafType[];
  allTags?: Tag[];
  currentLeaf?: Leaf;
  onUpdateLeaf?: LeafContextValue['onUpdateLeaf'];
  onOpenInNewWindow?: LeafContextValue['onOpenInNewWindow'];
  onTagsChange?: LeafContextValue['onTagsChange'];
  onDroppedAutoTags?: LeafContextValue['onDroppedAutoTags'];
}

const NONE: never[] = [];

export function leafContextValue(inputs: LeafContextInputs): LeafContextValue {
  return {
    leafs: inputs.allLeafs ?? inputs.currentBranchLeafs ?? NONE,
    leafsLoading: !!inputs.leafsLoading,
    leafTypes: inputs.leafTypes ?? NONE,
    allTags: inputs.allTags ?? NONE,
    currentLeaf: inputs.currentLeaf,
    onUpdateLeaf: inputs.onUpdateLeaf,
    onOpenInNewWindow: inputs.onOpenInNewWindow,
    onTagsChange: inputs.onTagsChange,
    onDroppedAutoTags: inputs.onDroppedAutoTags,
  };
}

const LeafContext = createContext<LeafContextValue>(leafContextValue({}));

export function LeafContextProvider({ inputs, children }: { inputs: LeafContextInputs; children: React.ReactNode }) {
  const value = useMemo(
    () => leafContextValue(inputs),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [
      inputs.allLeafs,
      inputs.currentBranchLeafs,
      inputs.leafsLoading,
      inputs.leafTypes,
      inputs.allTags,
      inputs.currentLeaf,
      inputs.onUpdateLeaf,
      inputs.onOpenInNewWindow,
      inputs.onTagsChange,
      inputs.onDroppedAutoTags,
    ],
  );
  return <LeafContext.Provider value={value}>{children}</LeafContext.Provider>;
}

export function useLeafContext(): LeafContextValue {
  return useContext(LeafContext);
}

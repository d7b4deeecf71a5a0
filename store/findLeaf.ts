// Finding a leaf, or the branch that holds it, by id among loaded branches.
import type { Branch, Leaf } from './records';

export function findLeaf(branches: readonly Branch[], id: string): Leaf | null {
  for (const b of branches) {
    const leaf = b.leafs.find((l) => l.id === id);
    if (leaf) return leaf;
  }
  return null;
}

export function findBranchOfLeaf(branches: readonly Branch[], leafId: string): Branch | undefined {
  return branches.find((b) => b.leafs.some((l) => l.id === leafId));
}

// Importing a branch export: the branch comes in as a new branch beside the
// existing ones, every record with a new id; tags and leaf types are merged
// by their exact name (so "work" and "Work" stay two tags). Nothing existing
// is changed or deleted. All rows go in one batch: a failure or a crash part
// way leaves the database as it was.
import { clientInsertStatement } from '../branches';
import { getDatabase, type Statement } from '../connection';
import { makeId, makeImportId } from '../ids';
import { itemInsertStatements } from '../leafs';
import type { LeafType, Tag, WholeLeaf } from '../records';
import { getAllTags, tagInsertStatement } from '../tags';
import type { CheckedBranchExport } from './checkFile';

export interface BranchImportPlan {
  /** Tags to create, in file order. */
  newTags: Tag[];
  /** The leaf type list with the file's unknown types appended. */
  leafTypes: LeafType[];
  /** True when leafTypes differs from the list it started from. */
  typesAdded: boolean;
  branch: { id: string; name: string };
  leafs: WholeLeaf[];
}

/**
 * Works out every record of the import without writing anything. `dbTags`
 * are the tags in the database now, `leafTypes` the workspace's list.
 */
export function planBranchImport(file: CheckedBranchExport, dbTags: readonly Tag[], leafTypes: readonly LeafType[]): BranchImportPlan {
  const tagIdByName = new Map(dbTags.map((t) => [t.name, t.id]));
  const newTags: Tag[] = [];
  const tagFor = (name: string): string => {
    const known = tagIdByName.get(name);
    if (known !== undefined) return known;
    const created = { id: makeImportId('tag-'), name };
    newTags.push(created);
    tagIdByName.set(name, created.id);
    return created.id;
  };
  const tagMap = new Map<string, string>();
  for (const t of file.tags) tagMap.set(t.id, tagFor(t.name));

  const types = leafTypes.map((t) => ({ ...t }));
  const typeMap = new Map<string, string>();
  for (const t of file.leafTypes) {
    let match = types.find((existing) => existing.name === t.name);
    if (!match) {
      match = { id: makeImportId('type-'), name: t.name, color: t.color };
      types.push(match);
    }
    typeMap.set(t.id, match.id);
  }

  const branch = { id: makeId('client-'), name: file.branch.name };
  const leafs = file.branch.leafs.map(
    (leaf): WholeLeaf => ({
      ...leaf,
      id: makeImportId('item-'),
      typeId: typeMap.get(leaf.typeId) ?? leaf.typeId,
      // A tag missing from the file's tag list is found by its name like the
      // listed ones: linking its id as it stands could name another tag or none.
      tags: leaf.tags.map((t) => {
        const id = tagMap.get(t.id) ?? tagFor(t.name);
        return { id, name: t.name };
      }),
      comments: leaf.comments.map((c) => ({ ...c, id: makeImportId('comment-') })),
    }),
  );
  return { newTags, leafTypes: types, typesAdded: types.length > leafTypes.length, branch, leafs };
}

export function branchImportStatements(plan: BranchImportPlan): Statement[] {
  return [
    ...plan.newTags.map(tagInsertStatement),
    clientInsertStatement(plan.branch),
    ...plan.leafs.flatMap((leaf) => itemInsertStatements(plan.branch.id, leaf)),
  ];
}

/** Reads the tags, plans the import and writes it in one batch; resolves with the plan written. */
export async function importBranchFile(file: CheckedBranchExport, leafTypes: readonly LeafType[]): Promise<BranchImportPlan> {
  const plan = planBranchImport(file, await getAllTags(), leafTypes);
  const db = await getDatabase();
  await db.batch(branchImportStatements(plan));
  return plan;
}

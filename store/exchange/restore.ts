// The database part of restoring a full backup: everything is deleted and
// written again with the file's own ids, in one batch, so a failure or a
// crash part way leaves the previous data exactly as it was.
import { clientInsertStatement } from '../branches';
import { getDatabase, type Statement } from '../connection';
import { itemInsertStatements } from '../leafs';
import type { Tag } from '../records';
import { tagInsertStatement } from '../tags';
import { templateInsertStatement } from '../templates';
import { clearAllStatements } from '../wholeDatabase';
import type { CheckedFullBackup } from './checkFile';

export interface RestoreTags {
  /** The tags to create, in order. */
  tags: Tag[];
  /** Tag ids of the file that name the same tag as an earlier id (same name): links follow the earlier one. */
  sameAs: Map<string, string>;
}

/**
 * The file's tag list first (a repeated id keeps its first place and takes
 * the later name), then every tag a leaf carries that the list lacks. Two ids
 * with one name become one tag: names are unique, and a link to the id left
 * out would fail the whole restore.
 */
export function restoreTagSet(file: Pick<CheckedFullBackup, 'tags' | 'branches'>): RestoreTags {
  const byId = new Map<string, string>();
  for (const t of file.tags) byId.set(t.id, t.name);
  for (const b of file.branches) for (const l of b.leafs) for (const t of l.tags) if (!byId.has(t.id)) byId.set(t.id, t.name);
  const idByName = new Map<string, string>();
  const sameAs = new Map<string, string>();
  const tags: Tag[] = [];
  for (const [id, name] of byId) {
    const first = idByName.get(name);
    if (first !== undefined) {
      sameAs.set(id, first);
      continue;
    }
    idByName.set(name, id);
    tags.push({ id, name });
  }
  return { tags, sameAs };
}

export function restoreStatements(file: CheckedFullBackup): Statement[] {
  const { tags, sameAs } = restoreTagSet(file);
  const statements: Statement[] = [...clearAllStatements(), ...tags.map(tagInsertStatement)];
  for (const branch of file.branches) {
    statements.push(clientInsertStatement(branch));
    for (const leaf of branch.leafs) {
      const linked = leaf.tags.map((t) => ({ id: sameAs.get(t.id) ?? t.id, name: t.name }));
      statements.push(...itemInsertStatements(branch.id, { ...leaf, tags: linked }));
    }
  }
  statements.push(...file.templates.map(templateInsertStatement));
  return statements;
}

/** Replaces every branch, leaf, comment, tag and template by the file's, all or nothing. */
export async function restoreDatabase(file: CheckedFullBackup): Promise<void> {
  const db = await getDatabase();
  await db.batch(restoreStatements(file));
}

// Which of a leaf's tags must be created before the leaf is saved.
//
// A tag whose name is already known under another id is that tag: the
// database keeps names unique and would silently not insert the newcomer, and
// the leaf's link to the unknown id would then be refused after its old links
// were already removed (the leaf would lose its tags).
import type { Tag } from './records';

export function resolveTags(tags: readonly Tag[], known: readonly Tag[]): { tags: Tag[]; fresh: Tag[] } {
  const byId = new Map(known.map((t) => [t.id, t]));
  const byName = new Map(known.map((t) => [t.name, t]));
  const fresh: Tag[] = [];
  const chosen = new Map<string, Tag>(); // by id, in the leaf's order, each once
  for (const tag of tags) {
    let use = byId.has(tag.id) ? tag : byName.get(tag.name);
    if (!use) {
      use = tag;
      fresh.push(tag);
      byId.set(tag.id, tag);
      byName.set(tag.name, tag);
    }
    if (!chosen.has(use.id)) chosen.set(use.id, use);
  }
  return { tags: [...chosen.values()], fresh };
}

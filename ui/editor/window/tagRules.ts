// Tags in an editor window: names are unique in the database, so a tag the
// editor made under a new id but with a known name is the known tag.
import type { Tag } from '@store/records';

export function resolveByName(tags: readonly Tag[], known: readonly Tag[]): { tags: Tag[]; fresh: Tag[] } {
  const byId = new Set(known.map((t) => t.id));
  const byName = new Map(known.map((t) => [t.name, t]));
  const fresh: Tag[] = [];
  const resolved = tags.map((tag) => {
    if (byId.has(tag.id)) return tag;
    const same = byName.get(tag.name);
    if (same) return same;
    if (!fresh.some((f) => f.name === tag.name)) fresh.push(tag);
    return fresh.find((f) => f.name === tag.name)!;
  });
  return { tags: resolved, fresh };
}

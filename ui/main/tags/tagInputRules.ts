// What the tag field suggests and what a typed name becomes.
import type { Tag } from '@store/records';
import { makeId } from '@store/ids';

/** Tags whose name holds the text (any case) that the leaf does not carry yet. */
export function tagSuggestions(text: string, allTags: readonly Tag[], carried: readonly Tag[]): Tag[] {
  const needle = text.trim() ? text.toLowerCase() : '';
  if (!needle) return [];
  return allTags.filter((t) => t.name.toLowerCase().includes(needle) && !carried.some((c) => c.id === t.id));
}

/**
 * The tag a typed name adds: an existing tag of that name (any case), or a new
 * one; null when the text is blank or the leaf already carries the tag.
 */
export function typedTag(text: string, allTags: readonly Tag[], carried: readonly Tag[], newId: () => string = () => makeId('tag-')): Tag | null {
  const name = text.trim();
  if (!name) return null;
  const existing = allTags.find((t) => t.name.trim().toLowerCase() === name.toLowerCase());
  if (existing) return carried.some((c) => c.id === existing.id) ? null : existing;
  if (carried.some((c) => c.name.toLowerCase() === name.toLowerCase())) return null;
  return { id: newId(), name };
}

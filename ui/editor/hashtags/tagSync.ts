// Keeps an edited leaf's tags in step with the hashtags in its body. Each
// editor holds one of these: it reports a new tag list only when the set of
// tags changed, makes tags for new hashtag names, and names the tags it made
// itself and no longer uses, so that the host can delete them.
//
// A tag the leaf carried without any hashtag when its body was loaded (added
// in the detail panel, or a sample tag) is kept: only a hashtag deleted while
// editing takes its tag off the leaf.
import type { Tag } from '@store/records';

export const SYNC_PAUSE_MS = 600;

const lower = (s: string) => s.toLowerCase();

export function signatureOf(tags: readonly Tag[]): string {
  return tags
    .map((t) => t.id)
    .sort()
    .join(',');
}

/** "tag-", the name with everything but a-z and 0-9 as "-", "-", and the clock. */
export function madeTagId(name: string, now: number): string {
  return `tag-${lower(name).replace(/[^a-z0-9]/g, '-')}-${now}`;
}

export interface SyncResult {
  /** The leaf's new tag list, or null when its set of tags did not change. */
  tags: Tag[] | null;
  /** Ids of tags this editor made and no longer uses. */
  dropped: string[];
}

export class HashtagTagSync {
  private lastSignature: string;
  private lastList: Tag[];
  private kept: Tag[] = [];
  private readonly pending = new Map<string, Tag>();
  private readonly made = new Set<string>();
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    leafTags: readonly Tag[],
    private readonly now: () => number = Date.now,
  ) {
    this.lastSignature = signatureOf(leafTags);
    this.lastList = [...leafTags];
  }

  /** A body was loaded: the leaf's tags without a hashtag in it stay on the leaf. */
  bodyLoaded(leafTags: readonly Tag[], hashtagNames: readonly string[]): void {
    const names = new Set(hashtagNames.map(lower));
    this.kept = leafTags.filter((t) => !names.has(lower(t.name)));
  }

  /** Every change restarts the wait; only the last one leads to a sync. */
  restart(fire: () => void): void {
    this.cancel();
    this.timer = setTimeout(() => {
      this.timer = null;
      fire();
    }, SYNC_PAUSE_MS);
  }

  isWaiting(): boolean {
    return this.timer !== null;
  }

  cancel(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }

  /** All tags changed: made tags the host now knows are no longer pending. */
  tagsKnown(allTags: readonly Tag[]): void {
    const known = new Set(allTags.map((t) => lower(t.name)));
    for (const name of [...this.pending.keys()]) if (known.has(name)) this.pending.delete(name);
  }

  isPending(name: string): boolean {
    return this.pending.has(lower(name));
  }

  /** The hashtag names now in the body, in order; the tags it asks for. */
  sync(hashtagNames: readonly string[], allTags: readonly Tag[]): SyncResult {
    this.tagsKnown(allTags);
    const byName = new Map<string, Tag>();
    for (const tag of allTags) if (!byName.has(lower(tag.name))) byName.set(lower(tag.name), tag);
    const result = new Map<string, Tag>();
    for (const name of new Set(hashtagNames)) {
      if (name === '') continue;
      const key = lower(name);
      let tag = byName.get(key) ?? this.pending.get(key);
      if (!tag) {
        tag = { id: madeTagId(name, this.now()), name };
        this.pending.set(key, tag);
        this.made.add(tag.id);
      }
      if (!result.has(tag.id)) result.set(tag.id, tag);
    }
    for (const tag of this.kept) if (!result.has(tag.id)) result.set(tag.id, tag);
    const tags = [...result.values()];
    const signature = signatureOf(tags);
    if (signature === this.lastSignature) return { tags: null, dropped: [] };

    const dropped = this.lastList.filter((t) => !result.has(t.id) && this.made.has(t.id));
    for (const tag of dropped) {
      this.made.delete(tag.id);
      this.pending.delete(lower(tag.name));
    }
    this.lastSignature = signature;
    this.lastList = tags;
    return { tags, dropped: dropped.map((t) => t.id) };
  }
}

// The Tags cell of the leaf tables: as many whole tag pills as fit the
// column, then a "+N" pill for the rest. The pills are measured in a hidden
// copy of the row, so a pill is never cut mid-word and "+N" is never pushed
// out; only a first pill wider than the whole column is shortened.
import { Tag as TagIcon } from 'lucide-react';
import { memo, useLayoutEffect, useRef, useState } from 'react';
import type { Leaf } from '@store/records';

const PILL = 'inline-flex items-center rounded-full px-2 py-0.5 text-xs font-medium whitespace-nowrap';
const TAG_PILL = `${PILL} gap-1 bg-gray-100 text-gray-700 dark:bg-gray-700/60 dark:text-gray-200`;
const GAP_PX = 4;
const ICON_SIZE = 'h-3 w-3 shrink-0';

/** How many pills of these widths fit `room` pixels with a "+N" pill of `moreWidth` after them. */
export function fittingPills(widths: readonly number[], moreWidth: number, room: number): number {
  let used = 0;
  for (let k = 0; k < widths.length; k++) {
    used += (k > 0 ? GAP_PX : 0) + widths[k];
    const rest = k + 1 < widths.length ? GAP_PX + moreWidth : 0;
    if (used + rest > room) return Math.max(k, 1);
  }
  return widths.length;
}

// Drawn again only when its tag changes: the cell draws itself a second
// time once it has measured where its pills fit.
const TagPill = memo(function TagPill({ name, shrink }: { name: string; shrink?: boolean }) {
  return (
    <span className={`${TAG_PILL} overflow-hidden ${shrink ? 'min-w-0 shrink' : 'shrink-0'}`} title={name}>
      <TagIcon className={ICON_SIZE} aria-hidden />
      <span className="overflow-hidden text-ellipsis">{name}</span>
    </span>
  );
});

// The measuring copy is never seen, so each of its pills is one element as
// wide as the drawn pill: its words come from an attribute (the cell's text,
// what copying or reading the row gives, holds each tag once), and the icon
// with the gap after it is padding of the same width (0.75rem + 0.25rem).
const MEASURED_PILL = `${TAG_PILL} shrink-0 before:content-[attr(data-text)]`;
const MEASURED_ICON_PAD = 'pl-6';

export function TagsCell({ tags }: { tags: Leaf['tags'] }) {
  const box = useRef<HTMLSpanElement>(null);
  const ruler = useRef<HTMLSpanElement>(null);
  const [shown, setShown] = useState(tags.length);

  // Measured once before the first paint and again whenever the column's
  // width changes; one state change, so the cell is drawn at most twice.
  useLayoutEffect(() => {
    const el = box.current;
    const measured = ruler.current;
    if (!el || !measured) return;
    const fit = () => {
      const room = el.clientWidth;
      if (room <= 0) {
        setShown(tags.length);
        return;
      }
      const pills = Array.from(measured.children) as HTMLElement[];
      const more = pills.pop()!;
      setShown(fittingPills(pills.map((p) => p.offsetWidth), more.offsetWidth, room));
    };
    fit();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(fit);
    observer.observe(el);
    return () => observer.disconnect();
  }, [tags]);

  if (tags.length === 0) return <span className="text-gray-400 dark:text-gray-500">-</span>;
  const rest = tags.length - shown;
  return (
    <span ref={box} className="relative flex min-w-0 items-center overflow-hidden" style={{ gap: GAP_PX }}>
      {tags.slice(0, shown).map((tag, i) => (
        <TagPill key={tag.id} name={tag.name} shrink={i === 0} />
      ))}
      {rest > 0 && <span className={`${TAG_PILL} shrink-0`}>+{rest}</span>}
      <span ref={ruler} aria-hidden className="invisible absolute left-0 top-0 flex" style={{ gap: GAP_PX }}>
        {tags.map((tag) => (
          <span key={tag.id} data-text={tag.name} className={`${MEASURED_PILL} ${MEASURED_ICON_PAD}`} />
        ))}
        <span data-text={`+${tags.length}`} className={MEASURED_PILL} />
      </span>
    </span>
  );
}

// How a reference is drawn: a card or a value chip for a leaf of the context,
// a red chip when the leaf is not there. It follows the context, so a changed
// or reloaded leaf shows its new values, and records the text it shows for
// copy and markdown while it is on screen.
import { useLayoutEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import type { NodeKey } from 'lexical';
import type { Leaf, LeafType } from '@store/records';
import { statusLabel } from '@common/status';
import { useLeafContext } from '../editor/leafContext';
import { EDITOR_POPUP_ATTRIBUTE } from '../editor/menuContext';
import { forgetShownReferenceText, recordShownReferenceText } from '../nodes/leafReferenceText';
import { useCommentThread } from '@common/comments/useCommentThread';
import { ALL_COMMENTS_FIELD, CARD_FIELD, NOT_FOUND_TEXT, capitalized, fieldLabel, referenceValue, shortLocalDate, typeName } from './fields';
import { HOVER_CARD_WIDTH, hoverCardPlacement } from './hoverPlacement';
import { ReferenceMenu } from './ReferenceMenu';

export function LeafReferenceView({ nodeKey, leafId, field }: { nodeKey: NodeKey; leafId: string; field: string }) {
  const { leafs, leafsLoading, leafTypes } = useLeafContext();
  const leaf = leafs.find((l) => l.id === leafId);
  const needsThread = field === ALL_COMMENTS_FIELD && !!leaf && leaf.commentCount > 0;
  const thread = useCommentThread(needsThread ? leaf : null);
  // While the leafs are being read, a leaf not listed yet is not known to be
  // gone; a leaf's thread is not known to be empty before it is read.
  const waiting = (!leaf && leafsLoading) || (needsThread && !thread);
  const shown = leaf ? referenceValue(leaf, field, leafTypes, thread ?? []) : NOT_FOUND_TEXT;

  useLayoutEffect(() => {
    if (waiting) forgetShownReferenceText(nodeKey);
    else recordShownReferenceText(nodeKey, shown);
  }, [nodeKey, shown, waiting]);
  useLayoutEffect(() => () => forgetShownReferenceText(nodeKey), [nodeKey]);

  if (waiting) {
    return (
      <span
        className="rounded bg-gray-100 px-1 text-xs text-gray-500 dark:bg-gray-800 dark:text-gray-400"
        title="Loading referenced note"
        data-leaf-reference="waiting"
      >
        …
      </span>
    );
  }
  if (!leaf) {
    return (
      <span
        className="ve-ref-missing rounded bg-red-100 px-1 text-xs text-red-700 dark:bg-red-900/50 dark:text-red-200"
        title="Referenced note not found"
        data-leaf-reference="missing"
      >
        ref not found
      </span>
    );
  }
  return (
    <ReferenceMenu leaf={leaf}>
      {field === CARD_FIELD ? (
        <ReferenceCard leaf={leaf} leafTypes={leafTypes} />
      ) : (
        <ReferenceChip leaf={leaf} field={field} value={shown} leafTypes={leafTypes} />
      )}
    </ReferenceMenu>
  );
}

function ReferenceCard({ leaf, leafTypes }: { leaf: Leaf; leafTypes: readonly LeafType[] }) {
  const type = typeName(leaf, leafTypes);
  const summary = [statusLabel(leaf.status), type, leaf.priority !== 'none' ? capitalized(leaf.priority) : null]
    .filter((part): part is string => !!part)
    .join(' · ');
  const follow = leaf.followUpDate ? `↗ ${shortLocalDate(leaf.followUpDate)}` : null;
  const tags = leaf.tags.length > 0 ? leaf.tags.map((t) => t.name).join(', ') : null;
  return (
    <span
      contentEditable={false}
      data-leaf-reference="card"
      className="ve-ref-card inline-flex max-w-xs flex-col rounded-md border border-gray-200 bg-gray-50 px-2 py-1 align-middle text-xs leading-5 text-gray-700 shadow-sm dark:border-gray-700 dark:bg-gray-800 dark:text-gray-200"
    >
      <span className="block max-w-[200px] truncate text-sm font-semibold text-gray-900 dark:text-gray-50">{leaf.title}</span>
      <span>{summary}</span>
      {(follow || tags) && <span>{[follow, tags].filter(Boolean).join('  ')}</span>}
      <span className="text-gray-500 dark:text-gray-400">Updated {shortLocalDate(leaf.updatedAt)}</span>
    </span>
  );
}

function ReferenceChip({ leaf, field, value, leafTypes }: { leaf: Leaf; field: string; value: string; leafTypes: readonly LeafType[] }) {
  const [at, setAt] = useState<{ top: number; left: number } | null>(null);
  return (
    <span
      data-leaf-reference="chip"
      className="ve-leaf-reference-chip rounded bg-blue-50 px-1 text-blue-800 dark:bg-blue-900/40 dark:text-blue-100"
      onMouseEnter={(e) => {
        const box = e.currentTarget.getBoundingClientRect();
        setAt(hoverCardPlacement(box, { width: window.innerWidth, height: window.innerHeight }));
      }}
      onMouseLeave={() => setAt(null)}
    >
      {value}
      {at && createPortal(<HoverCard leaf={leaf} field={field} leafTypes={leafTypes} at={at} />, document.body)}
    </span>
  );
}

function HoverCard({ leaf, field, leafTypes, at }: { leaf: Leaf; field: string; leafTypes: readonly LeafType[]; at: { top: number; left: number } }) {
  const type = typeName(leaf, leafTypes);
  const rows: [string, string][] = [
    ['Status', statusLabel(leaf.status)],
    ['Priority', capitalized(leaf.priority)],
  ];
  if (type) rows.push(['Type', type]);
  if (leaf.followUpDate) rows.push(['Follow-up', shortLocalDate(leaf.followUpDate)]);
  if (leaf.tags.length > 0) rows.push(['Tags', leaf.tags.map((t) => t.name).join(', ')]);
  rows.push(['Comments', String(leaf.commentCount)], ['Updated', shortLocalDate(leaf.updatedAt)]);
  return (
    <div
      {...{ [EDITOR_POPUP_ATTRIBUTE]: '' }}
      role="tooltip"
      style={{ top: at.top, left: at.left, width: HOVER_CARD_WIDTH }}
      className="ve-ref-hover pointer-events-none fixed z-[70] rounded-md border border-gray-200 bg-white p-2 text-xs text-gray-700 shadow-lg dark:border-gray-700 dark:bg-gray-900 dark:text-gray-200"
    >
      <div className="truncate text-sm font-semibold text-gray-900 dark:text-gray-50">{leaf.title}</div>
      <div className="mb-1 text-[10px] uppercase tracking-wide text-gray-500 dark:text-gray-400">{fieldLabel(field)}</div>
      {rows.map(([label, value]) => (
        <div key={label} className="flex justify-between gap-2">
          <span className="text-gray-500 dark:text-gray-400">{label}</span>
          <span className="truncate">{value}</span>
        </div>
      ))}
    </div>
  );
}

// The form beside the leaf tables for one leaf's fields and comments. Title
// and contact are written when their field loses the focus (every time, so
// the updated time moves even without a change); the rest at once.
import { useEffect, useRef, useState } from 'react';
import { Clock, ExternalLink, FileText, Trash2, X } from 'lucide-react';
import type { Leaf, Tag } from '@store/records';
import { PANEL_BACKGROUND, TINT, textOnTint, typeColor, withAlpha } from '@common/colors';
import { longDateTime } from '@common/calendar/dateFormats';
import { getWorkspace, setWorkspace, useWorkspace } from '../state/workspace';
import { findLeaf } from '@store/findLeaf';
import { handleDeleteItem, handleOpenInNewWindow, handleUpdateItem } from '../leafs/leafActions';
import { handleAddComment, handleDeleteComment, handleEditComment } from '../comments/commentActions';
import { CommentThread } from '../comments/CommentThread';
import { useCommentThread } from '@common/comments/useCommentThread';
import { TagInput } from '../tags/TagInput';
import { handleHashtagsRemoved } from '../tags/tagActions';
import { StatusPicker } from './StatusPicker';
import { PrioritySelect, TypeSelect } from './FieldSelects';
import { FollowUpPicker } from './FollowUpPicker';

export interface LeafDetailPanelProps {
  leaf: Leaf;
  /** "branch": head band with ": Details", × hides the panel; "allLeafs": title alone, × clears that view's selection. */
  variant: 'branch' | 'allLeafs';
  onClose: () => void;
  /** Called after the panel deleted its leaf. */
  onDeleted?: (id: string) => void;
}

interface WorkingCopy {
  title: string;
  tags: Tag[];
  followUpDate: Date | null;
  followUpContact: string;
  priority: string;
}

const copyOf = (leaf: Leaf): WorkingCopy => ({
  title: leaf.title,
  tags: leaf.tags,
  followUpDate: leaf.followUpDate,
  followUpContact: leaf.followUpContact,
  priority: leaf.priority,
});

const LABEL = 'mb-1 block text-xs font-medium text-gray-600 dark:text-gray-300';
const FIELD =
  'w-full rounded-md border border-gray-300 bg-white px-2 py-1.5 text-sm text-gray-900 outline-none focus:border-blue-500 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100';

export function LeafDetailPanel({ leaf, variant, onClose, onDeleted }: LeafDetailPanelProps) {
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const allTags = useWorkspace((s) => s.allTags);
  const darkMode = useWorkspace((s) => s.darkMode);
  // The record carries only the thread's summary: the thread is read for the panel.
  const thread = useCommentThread(leaf);
  const [work, setWork] = useState<WorkingCopy>(() => copyOf(leaf));
  // Any new version of the leaf (a save, a reload, another leaf) resets the copy.
  useEffect(() => setWork(copyOf(leaf)), [leaf]);

  // The panel's writes run one after another, each on the leaf as the last
  // one left it: a title saved on blur and a comment sent by the same click
  // must not overwrite each other with stale fields.
  const queue = useRef<Promise<unknown>>(Promise.resolve());
  const serial = (op: () => Promise<unknown>) => {
    queue.current = queue.current.then(op, op);
  };
  const currentLeaf = () => findLeaf(getWorkspace().branches, leaf.id) ?? leaf;

  const save = (change: Partial<WorkingCopy & Pick<Leaf, 'typeId' | 'status'>> = {}) => {
    const next: WorkingCopy = { ...work, ...change };
    setWork(next);
    serial(() => handleUpdateItem({ ...currentLeaf(), ...next, ...change }));
  };

  const changeTags = (tags: Tag[]) => {
    const removed = work.tags.filter((t) => !tags.some((n) => n.id === t.id));
    save({ tags });
    // The notes are read and written only when a tag went, for its hashtags.
    if (removed.length > 0) serial(() => handleHashtagsRemoved(leaf.id, removed.map((t) => t.name)));
  };

  const color = typeColor(leafTypes, leaf.typeId);
  // The band is the type colour at an alpha over the panel: its text is
  // chosen against the band as drawn in the current theme.
  const headText = textOnTint(color, TINT.detailHeader, darkMode ? PANEL_BACKGROUND.dark : PANEL_BACKGROUND.light);
  const head =
    variant === 'branch' ? (
      <div className="flex items-center gap-2 px-4 py-3" style={{ backgroundColor: withAlpha(color, TINT.detailHeader), color: headText }}>
        <h2 className="flex-1 truncate text-sm font-semibold">{`${leaf.title}: Details`}</h2>
        <button type="button" aria-label="Close details" className="rounded p-1 hover:bg-black/10" onClick={onClose}>
          <X size={16} />
        </button>
      </div>
    ) : (
      <div className="flex items-center gap-2 border-b border-gray-200 px-4 py-3 text-gray-900 dark:border-gray-700 dark:text-gray-100">
        <h2 className="flex-1 truncate text-sm font-semibold">{leaf.title}</h2>
        <button type="button" aria-label="Close details" className="rounded p-1 hover:bg-gray-100 dark:hover:bg-gray-700" onClick={onClose}>
          <X size={16} />
        </button>
      </div>
    );

  return (
    <div className="flex h-full flex-col" data-testid="leaf-detail-panel">
      {head}
      <div className="flex-1 space-y-4 overflow-y-auto p-4">
        <div className="flex items-center gap-2">
          <input
            aria-label="Title"
            className={FIELD}
            value={work.title}
            onChange={(e) => setWork({ ...work, title: e.target.value })}
            onBlur={() => save()}
          />
          <button
            type="button"
            aria-label="Delete leaf"
            className="rounded-md p-2 text-red-600 hover:bg-red-50 dark:text-red-400 dark:hover:bg-red-900/30"
            onClick={() =>
              serial(async () => {
                if (await handleDeleteItem(leaf.id)) onDeleted?.(leaf.id);
              })
            }
          >
            <Trash2 size={16} />
          </button>
        </div>

        <div className="space-y-1 rounded-md bg-gray-50 p-2.5 text-xs text-gray-600 dark:bg-gray-800/60 dark:text-gray-300">
          <div className="flex items-center gap-1.5">
            <Clock size={12} />
            {`Created: ${longDateTime(leaf.createdAt)}`}
          </div>
          <div className="flex items-center gap-1.5">
            <Clock size={12} />
            {`Updated: ${longDateTime(leaf.updatedAt)}`}
          </div>
        </div>

        <div>
          <span className={LABEL}>Type</span>
          <TypeSelect typeId={leaf.typeId} leafTypes={leafTypes} onChange={(typeId) => save({ typeId })} />
        </div>
        <div>
          <span className={LABEL}>Status</span>
          <StatusPicker status={leaf.status} onChange={(status) => save({ status })} />
        </div>
        <div>
          <span className={LABEL}>Priority</span>
          <PrioritySelect priority={work.priority} onChange={(priority) => save({ priority })} />
        </div>
        <div>
          <span className={LABEL}>Tags</span>
          <TagInput tags={work.tags} allTags={allTags} onChange={changeTags} />
        </div>
        <div>
          <span className={LABEL}>Follow Up Date</span>
          <FollowUpPicker date={work.followUpDate} onChange={(followUpDate) => save({ followUpDate })} />
        </div>
        <div>
          <label className={LABEL} htmlFor={`contact-${leaf.id}`}>
            Follow Up Contact
          </label>
          <input
            id={`contact-${leaf.id}`}
            className={FIELD}
            placeholder="Contact name"
            value={work.followUpContact}
            onChange={(e) => setWork({ ...work, followUpContact: e.target.value })}
            onBlur={() => save()}
          />
        </div>
        <div className="flex items-center gap-2">
          <button
            type="button"
            className="flex flex-1 items-center justify-center gap-2 rounded-md bg-blue-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-blue-700"
            onClick={() => setWorkspace({ editingItem: leaf, editorOpen: true })}
          >
            <FileText size={14} />
            Open Notes
          </button>
          <button
            type="button"
            title="Open in separate window"
            aria-label="Open in separate window"
            className="rounded-md border border-gray-300 p-2 text-gray-600 hover:bg-gray-50 dark:border-gray-600 dark:text-gray-300 dark:hover:bg-gray-700"
            onClick={() => void handleOpenInNewWindow(leaf)}
          >
            <ExternalLink size={14} />
          </button>
        </div>
        <div>
          <span className={LABEL}>Comments</span>
          {thread ? (
            <CommentThread
              comments={thread}
              onAdd={(text) => serial(() => handleAddComment(leaf.id, text))}
              onEdit={(id, text) => serial(() => handleEditComment(leaf.id, id, text))}
              onDelete={(id) => serial(() => handleDeleteComment(leaf.id, id))}
            />
          ) : (
            <p className="p-3 text-sm text-gray-500 dark:text-gray-400">Loading comments...</p>
          )}
        </div>
      </div>
    </div>
  );
}

// A leaf's comments, newest first, with editing and a box for a new one.
import { useState } from 'react';
import { Check, Pencil, Send, Trash2, X } from 'lucide-react';
import type { Comment } from '@store/records';
import { shortDateTime } from '@common/calendar/dateFormats';

interface CommentThreadProps {
  comments: readonly Comment[];
  onAdd: (text: string) => void;
  onEdit: (commentId: string, text: string) => void;
  onDelete: (commentId: string) => void;
}

const iconButton = 'rounded p-1 text-gray-500 hover:bg-gray-200 hover:text-gray-800 dark:text-gray-400 dark:hover:bg-gray-700 dark:hover:text-gray-100';
const textArea =
  'w-full resize-y rounded-md border border-gray-300 bg-white px-2 py-1.5 text-sm text-gray-900 outline-none focus:border-blue-500 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100';

export function CommentThread({ comments, onAdd, onEdit, onDelete }: CommentThreadProps) {
  const [draft, setDraft] = useState('');
  const [editing, setEditing] = useState<{ id: string; text: string } | null>(null);
  const newestFirst = [...comments].reverse();

  const send = () => {
    if (!draft.trim()) return;
    onAdd(draft);
    setDraft('');
  };
  const save = () => {
    if (!editing || !editing.text.trim()) return;
    onEdit(editing.id, editing.text.trim());
    setEditing(null);
  };

  return (
    <div className="flex flex-col gap-2" data-testid="comment-thread">
      <div className="max-h-48 overflow-y-auto rounded-md border border-gray-200 dark:border-gray-700">
        {newestFirst.length === 0 ? (
          <div className="p-3 text-sm text-gray-500 dark:text-gray-400">No comments yet.</div>
        ) : (
          newestFirst.map((c) =>
            editing?.id === c.id ? (
              <div key={c.id} className="border-b border-gray-100 p-2 last:border-b-0 dark:border-gray-700">
                <textarea
                  autoFocus
                  className={`${textArea} min-h-[60px]`}
                  value={editing.text}
                  onChange={(e) => setEditing({ id: c.id, text: e.target.value })}
                />
                <div className="mt-1 flex justify-end gap-1">
                  <button type="button" className="flex items-center gap-1 rounded px-2 py-1 text-xs text-gray-600 hover:bg-gray-100 dark:text-gray-300 dark:hover:bg-gray-700" onClick={() => setEditing(null)}>
                    <X size={12} />
                    Cancel
                  </button>
                  <button
                    type="button"
                    disabled={!editing.text.trim()}
                    className="flex items-center gap-1 rounded bg-blue-600 px-2 py-1 text-xs text-white hover:bg-blue-700 disabled:opacity-50"
                    onClick={save}
                  >
                    <Check size={12} />
                    Save
                  </button>
                </div>
              </div>
            ) : (
              <div key={c.id} data-comment-id={c.id} className="group relative border-b border-gray-100 p-2 pr-14 last:border-b-0 dark:border-gray-700">
                <div className="whitespace-pre-wrap break-all text-sm text-gray-800 dark:text-gray-100">{c.text}</div>
                <div className="mt-0.5 text-xs text-gray-500 dark:text-gray-400">{shortDateTime(c.timestamp)}</div>
                <div className="absolute right-1 top-1 hidden gap-0.5 group-hover:flex">
                  <button type="button" aria-label="Edit comment" className={iconButton} onClick={() => setEditing({ id: c.id, text: c.text })}>
                    <Pencil size={13} />
                  </button>
                  <button type="button" aria-label="Delete comment" className={iconButton} onClick={() => onDelete(c.id)}>
                    <Trash2 size={13} />
                  </button>
                </div>
              </div>
            ),
          )
        )}
      </div>
      <textarea
        className={`${textArea} min-h-[80px]`}
        placeholder="Add a comment... (Ctrl+Enter to send)"
        value={draft}
        onChange={(e) => setDraft(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) {
            e.preventDefault();
            send();
          }
        }}
      />
      <div className="flex justify-end">
        <button
          type="button"
          disabled={!draft.trim()}
          className="flex items-center gap-1.5 rounded-md bg-blue-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-blue-700 disabled:opacity-50"
          onClick={send}
        >
          <Send size={14} />
          Send
        </button>
      </div>
    </div>
  );
}

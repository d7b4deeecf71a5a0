// One leaf type: colour, name, its Ctrl+digit badge and the delete button.
import { Lock, Trash2 } from 'lucide-react';
import { NONE_TYPE_ID, type LeafType } from '@store/records';

export interface LeafTypeRowProps {
  type: LeafType;
  /** 0-based position; the first nine carry the Ctrl+1..9 shortcut. */
  index: number;
  onColor: (color: string) => void;
  onName: (name: string) => void;
  onDelete: () => void;
}

export function LeafTypeRow({ type, index, onColor, onName, onDelete }: LeafTypeRowProps) {
  const isNone = type.id === NONE_TYPE_ID;
  return (
    <li data-testid="leaf-type-row" data-type-id={type.id} className="flex items-center gap-3 py-2">
      <input
        type="color"
        aria-label="Colour"
        value={type.color.toLowerCase()}
        onChange={(e) => onColor(e.target.value)}
        className="h-9 w-11 shrink-0 cursor-pointer rounded border border-gray-300 bg-white p-0.5 dark:border-gray-600 dark:bg-gray-900"
      />
      <input
        type="text"
        aria-label="Type name"
        placeholder="Type name"
        value={type.name}
        disabled={isNone}
        onChange={(e) => onName(e.target.value)}
        className="min-w-0 flex-1 rounded-md border border-gray-300 bg-white px-3 py-2 text-sm text-gray-900 outline-none focus:border-blue-500 disabled:bg-gray-100 disabled:text-gray-500 dark:border-gray-600 dark:bg-gray-900 dark:text-gray-100 dark:disabled:bg-gray-800 dark:disabled:text-gray-400"
      />
      {index < 9 ? (
        <span
          data-testid="shortcut-badge"
          className="shrink-0 rounded border border-gray-300 bg-gray-100 px-1.5 py-0.5 font-mono text-xs text-gray-600 dark:border-gray-600 dark:bg-gray-700 dark:text-gray-300"
        >
          Ctrl+{index + 1}
        </span>
      ) : (
        <span className="w-[3.25rem] shrink-0" />
      )}
      <button
        type="button"
        aria-label={isNone ? 'This type cannot be deleted' : 'Delete this type'}
        title={isNone ? 'This type cannot be deleted' : 'Delete this type'}
        disabled={isNone}
        onClick={onDelete}
        className="shrink-0 rounded-md p-2 text-gray-500 hover:bg-red-50 hover:text-red-600 disabled:cursor-not-allowed disabled:opacity-60 disabled:hover:bg-transparent disabled:hover:text-gray-500 dark:text-gray-400 dark:hover:bg-red-950/40"
      >
        {isNone ? <Lock size={16} /> : <Trash2 size={16} />}
      </button>
    </li>
  );
}

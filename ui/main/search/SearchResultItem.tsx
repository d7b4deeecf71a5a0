// One search result: type pill, title, excerpts of notes and comments, footer.
import { memo } from 'react';
import { CalendarDays, FileText, MessageSquare, Tag as TagIcon } from 'lucide-react';
import type { LeafType } from '@store/records';
import { contrastColor, findLeafType } from '@common/colors';
import { shortDateNoPad } from '@common/calendar/dateFormats';
import type { SearchResult } from './searchLeafs';
import { makeSnippet, snippetOf } from './makeSnippet';
import { Highlight } from './Highlight';
import { priorityText, statusText } from './resultText';

interface SearchResultItemProps {
  result: SearchResult;
  /** The notes extract of the result's leaf, as known now (it can change under the same leaf). */
  notes: string;
  textQuery: string;
  leafTypes: readonly LeafType[];
  onOpen: (result: SearchResult) => void;
}

/**
 * Drawn again only when what it shows changes: not on a scroll, and not
 * when a keystroke gives the same result again (a tag or status word typed
 * on keeps most results as they were).
 */
export const SearchResultItem = memo(function SearchResultItem({ result, notes, textQuery, leafTypes, onOpen }: SearchResultItemProps) {
  const { item, matchedFields } = result;
  const type = findLeafType(leafTypes, item.typeId);
  return (
    <button
      type="button"
      data-testid="search-result"
      data-leaf-id={item.id}
      className="block w-full rounded-lg border border-gray-200 bg-white p-3 text-left hover:border-blue-400 hover:shadow-md dark:border-gray-700 dark:bg-gray-800 dark:hover:border-blue-500"
      onClick={() => onOpen(result)}
    >
      <div className="flex items-center gap-2">
        {type && (
          <span className="shrink-0 rounded-full px-2 py-0.5 text-[11px] font-medium" style={{ backgroundColor: type.color, color: contrastColor(type.color) }}>
            {type.name}
          </span>
        )}
        <span className="truncate text-sm font-medium text-gray-900 dark:text-gray-100">
          <Highlight text={item.title} query={textQuery} />
        </span>
      </div>
      {matchedFields.notes && (
        <div className="mt-1.5 flex gap-1.5 text-xs text-gray-600 dark:text-gray-300">
          <FileText size={12} className="mt-0.5 shrink-0" />
          <span className="break-words">
            <Highlight text={snippetOf(notes, textQuery)} query={textQuery} />
          </span>
        </div>
      )}
      {matchedFields.comments?.slice(0, 2).map((comment, i) => (
        <div key={i} className="mt-1.5 flex gap-1.5 text-xs text-gray-600 dark:text-gray-300">
          <MessageSquare size={12} className="mt-0.5 shrink-0" />
          <span className="break-words">
            <Highlight text={makeSnippet(comment, textQuery)} query={textQuery} />
          </span>
        </div>
      ))}
      <div className="mt-2 flex flex-wrap items-center gap-x-3 gap-y-1 text-[11px] text-gray-500 dark:text-gray-400">
        <span className="flex items-center gap-1">
          <CalendarDays size={11} />
          {shortDateNoPad(item.createdAt)}
        </span>
        {item.tags.length > 0 && (
          <span className="flex items-center gap-1">
            <TagIcon size={11} />
            {item.tags.map((t) => t.name).join(', ')}
          </span>
        )}
        <span>{statusText(item.status)}</span>
        {item.priority !== 'none' && <span>{priorityText(item.priority)}</span>}
      </div>
    </button>
  );
}, sameCard);

function sameCard(a: SearchResultItemProps, b: SearchResultItemProps): boolean {
  if (a.notes !== b.notes || a.textQuery !== b.textQuery || a.leafTypes !== b.leafTypes || a.onOpen !== b.onOpen) return false;
  const x = a.result;
  const y = b.result;
  if (x === y) return true;
  const [cx, cy] = [x.matchedFields.comments ?? [], y.matchedFields.comments ?? []];
  return (
    x.item === y.item &&
    x.client === y.client &&
    !x.matchedFields.title === !y.matchedFields.title &&
    !x.matchedFields.notes === !y.matchedFields.notes &&
    cx.length === cy.length &&
    cx.every((c, i) => c === cy[i])
  );
}

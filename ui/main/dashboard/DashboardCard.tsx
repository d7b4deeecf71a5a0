// One follow-up on the Dashboard: tinted card with a tooltip of the last comment.
import { useEffect, useRef } from 'react';
import { CalendarDays, Clock, User } from 'lucide-react';
import type { LeafType } from '@store/records';
import { TINT, typeColor, withAlpha } from '@common/colors';
import { shortDate } from '@common/calendar/dateFormats';
import { PriorityPill, StatusPill } from '../leafs/LeafPills';
import type { DashboardRow } from './dashboardRules';

interface DashboardCardProps {
  row: DashboardRow;
  leafTypes: readonly LeafType[];
  onOpen: (row: DashboardRow) => void;
  onEdit: (row: DashboardRow) => void;
}

const DOUBLE_CLICK_MS = 250;

export function DashboardCard({ row, leafTypes, onOpen, onEdit }: DashboardCardProps) {
  const { leaf } = row;
  const color = typeColor(leafTypes, leaf.typeId);
  const last = leaf.lastComment;
  // A click leaves the Dashboard; wait out a possible second click so a
  // double-click can open the editor instead.
  const pendingClick = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(pendingClick.current), []);
  return (
    <div className="group relative" data-leaf-id={leaf.id}>
      <button
        type="button"
        data-testid="dashboard-card"
        className="block w-full rounded-lg border bg-white p-3 text-left transition-all duration-150 hover:scale-[1.02] hover:shadow-lg dark:bg-gray-800"
        style={{
          backgroundImage: `linear-gradient(to bottom, ${withAlpha(color, TINT.cardFrom)} 0%, ${withAlpha(color, TINT.cardTo)} 70%, transparent 100%)`,
          borderColor: withAlpha(color, TINT.cardBorder),
        }}
        onClick={(e) => {
          window.clearTimeout(pendingClick.current);
          if (e.detail <= 1) pendingClick.current = window.setTimeout(() => onOpen(row), DOUBLE_CLICK_MS);
        }}
        onDoubleClick={() => {
          window.clearTimeout(pendingClick.current);
          onEdit(row);
        }}
      >
        <div className="flex items-center gap-2">
          <span className="h-2.5 w-2.5 shrink-0 rounded-full" style={{ backgroundColor: color }} />
          <span className="truncate text-sm font-medium text-gray-900 dark:text-gray-100">{leaf.title}</span>
        </div>
        {(leaf.priority !== 'none' || leaf.status !== 'none') && (
          <div className="mt-2 flex flex-wrap gap-1">
            {leaf.priority !== 'none' && <PriorityPill priority={leaf.priority} />}
            {leaf.status !== 'none' && <StatusPill status={leaf.status} />}
          </div>
        )}
        <div className="mt-2 flex flex-wrap items-center gap-x-3 gap-y-1 text-xs text-gray-600 dark:text-gray-300">
          <span className="flex items-center gap-1">
            <User size={12} />
            {row.branchName}
          </span>
          <span className="flex items-center gap-1">
            <CalendarDays size={12} />
            {leaf.followUpDate ? shortDate(leaf.followUpDate) : 'No date'}
          </span>
          {leaf.followUpContact && (
            <span className="flex items-center gap-1">
              <User size={12} />
              {leaf.followUpContact}
            </span>
          )}
          {leaf.tags.slice(0, 2).map((t) => (
            <span key={t.id} className="rounded-full border border-gray-300 px-1.5 text-[11px] dark:border-gray-600">
              {t.name}
            </span>
          ))}
          {leaf.tags.length > 2 && <span className="rounded-full border border-gray-300 px-1.5 text-[11px] dark:border-gray-600">+{leaf.tags.length - 2}</span>}
        </div>
      </button>
      <div
        role="tooltip"
        className="pointer-events-none absolute bottom-full left-1/2 z-30 mb-2 hidden w-64 -translate-x-1/2 rounded-md border border-gray-200 bg-white p-2.5 text-xs text-gray-700 shadow-lg group-hover:block dark:border-gray-700 dark:bg-gray-800 dark:text-gray-200"
      >
        <div className="flex items-center gap-1.5">
          <Clock size={12} />
          {`Updated ${shortDate(leaf.updatedAt)}`}
        </div>
        {last && (
          <div className="mt-1.5">
            <div className="font-medium text-gray-500 dark:text-gray-400">Last comment</div>
            <div className="line-clamp-4 whitespace-pre-wrap break-words">{last.text}</div>
          </div>
        )}
      </div>
    </div>
  );
}

// Cells of the leaf tables; the dashboard and the detail panel draw the same pills.
// The Tags cell measures itself and lives in TagsCell.tsx.
import { format } from 'date-fns';
import type { LeafType } from '@store/records';
import { statusLabel, statusPillClass } from '@common/status';
import { isNoPriority, priorityLabel, priorityPillClass } from '@common/priority';
import { contrastColor, typeColor, typeName } from '@common/colors';
import { shortDate } from '@common/calendar/dateFormats';

const PILL = 'inline-flex items-center rounded-full px-2 py-0.5 text-xs font-medium whitespace-nowrap';
// A pill that may be cut: a block box, so the cut ends in an ellipsis (the
// text of a flex pill would be clipped mid-letter).
const CUT_PILL = 'inline-block max-w-full overflow-hidden text-ellipsis whitespace-nowrap rounded-full px-2 py-0.5 align-middle text-xs font-medium';
const DASH = <span className="text-gray-400 dark:text-gray-500">-</span>;

export function StatusPill({ status }: { status: string }) {
  return <span className={`${PILL} ${statusPillClass(status)}`}>{statusLabel(status)}</span>;
}

export function PriorityPill({ priority }: { priority: string }) {
  return <span className={`${PILL} ${priorityPillClass(priority)}`}>{priorityLabel(priority)}</span>;
}

/** Tables show "-" for no priority. */
export function PriorityCell({ priority }: { priority: string }) {
  return isNoPriority(priority) ? DASH : <PriorityPill priority={priority} />;
}

export function TypePill({ typeId, leafTypes }: { typeId: string; leafTypes: readonly LeafType[] }) {
  const color = typeColor(leafTypes, typeId);
  const name = typeName(leafTypes, typeId);
  return (
    <span
      className={CUT_PILL}
      style={{ backgroundColor: color, color: contrastColor(color) }}
      title={name}
    >
      {name}
    </span>
  );
}

export function BranchPill({ name }: { name: string }) {
  return (
    <span
      className={`${CUT_PILL} bg-gray-100 text-gray-700 dark:bg-gray-700/60 dark:text-gray-200`}
      title={name}
    >
      {name}
    </span>
  );
}

export function FollowUpCell({ date, contact }: { date: Date | null; contact: string }) {
  if (!date) return DASH;
  return (
    <span className="flex min-w-0 flex-col leading-tight">
      <span className="whitespace-nowrap">{shortDate(date)}</span>
      {contact && (
        <span className="overflow-hidden text-ellipsis whitespace-nowrap text-xs text-gray-500 dark:text-gray-400">
          {contact}
        </span>
      )}
    </span>
  );
}

/** "Mar 05" */
export function UpdatedCell({ date }: { date: Date }) {
  return <span className="whitespace-nowrap">{format(date, 'MMM dd')}</span>;
}

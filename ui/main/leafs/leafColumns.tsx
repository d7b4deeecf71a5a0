// Column sets of the two leaf tables. Every track has a range: the fixed
// columns take their full width first and the title and tags columns give
// way first (with an ellipsis); below the sum of the minimums the table
// scrolls sideways and the Status column stays pinned at the right edge.
import type { ReactNode } from 'react';
import type { LeafType } from '@store/records';
import type { SortableRow } from '../filter/sortLeafs';
import type { SortField } from '../filter/filterTypes';
import { BranchPill, FollowUpCell, PriorityCell, StatusPill, TypePill, UpdatedCell } from './LeafPills';
import { TagsCell } from './TagsCell';

export interface LeafColumn<R> {
  header: string;
  sortField?: SortField;
  /** A CSS grid track (a range, so that narrow tables shrink rather than cut). */
  width: string;
  /** The narrowest the track gets, in pixels; the table scrolls sideways below the sum. */
  min: number;
  /** Stays at the right edge while the table scrolls sideways. */
  pinned?: boolean;
  cell: (row: R, leafTypes: readonly LeafType[]) => ReactNode;
}

const title: LeafColumn<SortableRow> = {
  header: 'Title',
  sortField: 'title',
  width: 'minmax(72px, 1.5fr)',
  min: 72,
  cell: (row) => (
    <span className="block overflow-hidden text-ellipsis whitespace-nowrap font-medium" title={row.title}>
      {row.title}
    </span>
  ),
};
const type: LeafColumn<SortableRow> = {
  header: 'Type',
  sortField: 'type',
  width: 'minmax(92px, 136px)',
  min: 92,
  cell: (row, leafTypes) => <TypePill typeId={row.typeId} leafTypes={leafTypes} />,
};
const priority: LeafColumn<SortableRow> = {
  header: 'Priority',
  sortField: 'priority',
  width: 'minmax(76px, 88px)',
  min: 76,
  cell: (row) => <PriorityCell priority={row.priority} />,
};
const tags: LeafColumn<SortableRow> = {
  header: 'Tags',
  width: 'minmax(64px, 1.3fr)',
  min: 64,
  cell: (row) => <TagsCell tags={row.tags} />,
};
const followUp: LeafColumn<SortableRow> = {
  header: 'Follow Up',
  width: 'minmax(104px, 120px)',
  min: 104,
  cell: (row) => <FollowUpCell date={row.followUpDate} contact={row.followUpContact} />,
};
const updated: LeafColumn<SortableRow> = {
  header: 'Updated',
  sortField: 'updated',
  width: 'minmax(68px, 84px)',
  min: 68,
  cell: (row) => <UpdatedCell date={row.updatedAt} />,
};
const status: LeafColumn<SortableRow> = {
  header: 'Status',
  sortField: 'status',
  width: 'minmax(100px, 116px)',
  min: 100,
  pinned: true,
  cell: (row) => <StatusPill status={row.status} />,
};
const branch: LeafColumn<SortableRow> = {
  header: 'Branch',
  sortField: 'branch',
  width: 'minmax(80px, 136px)',
  min: 80,
  cell: (row) => <BranchPill name={row.branchName ?? ''} />,
};

export const BRANCH_VIEW_COLUMNS: LeafColumn<SortableRow>[] = [title, type, priority, tags, followUp, updated, status];
export const ALL_LEAFS_COLUMNS: LeafColumn<SortableRow>[] = [title, branch, type, priority, tags, followUp, updated, status];

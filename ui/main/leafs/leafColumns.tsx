// Column sets of the two leaf tables.
import type { ReactNode } from 'react';
import type { LeafType } from '@store/records';
import type { SortableRow } from '../filter/sortLeafs';
import type { SortField } from '../filter/filterTypes';
import { BranchPill, FollowUpCell, PriorityCell, StatusPill, TagsCell, TypePill, UpdatedCell } from './LeafPills';

export interface LeafColumn<R> {
  header: string;
  sortField?: SortField;
  /** A CSS grid track. */
  width: string;
  /** The narrowest the track gets, in pixels; the table scrolls sideways below the sum. */
  min: number;
  cell: (row: R, leafTypes: readonly LeafType[]) => ReactNode;
}

const title: LeafColumn<SortableRow> = {
  header: 'Title',
  sortField: 'title',
  width: 'minmax(130px, 2fr)',
  min: 130,
  cell: (row) => (
    <span className="block overflow-hidden text-ellipsis whitespace-nowrap font-medium" title={row.title}>
      {row.title}
    </span>
  ),
};
const type: LeafColumn<SortableRow> = {
  header: 'Type',
  sortField: 'type',
  width: '136px',
  min: 136,
  cell: (row, leafTypes) => <TypePill typeId={row.typeId} leafTypes={leafTypes} />,
};
const priority: LeafColumn<SortableRow> = {
  header: 'Priority',
  sortField: 'priority',
  width: '88px',
  min: 88,
  cell: (row) => <PriorityCell priority={row.priority} />,
};
const tags: LeafColumn<SortableRow> = {
  header: 'Tags',
  width: 'minmax(110px, 1.2fr)',
  min: 110,
  cell: (row) => <TagsCell tags={row.tags} />,
};
const followUp: LeafColumn<SortableRow> = {
  header: 'Follow Up',
  width: '120px',
  min: 120,
  cell: (row) => <FollowUpCell date={row.followUpDate} contact={row.followUpContact} />,
};
const updated: LeafColumn<SortableRow> = {
  header: 'Updated',
  sortField: 'updated',
  width: '84px',
  min: 84,
  cell: (row) => <UpdatedCell date={row.updatedAt} />,
};
const status: LeafColumn<SortableRow> = {
  header: 'Status',
  sortField: 'status',
  width: '116px',
  min: 116,
  cell: (row) => <StatusPill status={row.status} />,
};
const branch: LeafColumn<SortableRow> = {
  header: 'Branch',
  sortField: 'branch',
  width: '136px',
  min: 136,
  cell: (row) => <BranchPill name={row.branchName ?? ''} />,
};

export const BRANCH_VIEW_COLUMNS: LeafColumn<SortableRow>[] = [title, type, priority, tags, followUp, updated, status];
export const ALL_LEAFS_COLUMNS: LeafColumn<SortableRow>[] = [title, branch, type, priority, tags, followUp, updated, status];

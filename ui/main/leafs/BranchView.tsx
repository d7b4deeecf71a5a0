// One branch's leafs in a table, with the detail panel of the selected leaf.
import { useCallback, useMemo } from 'react';
import type { Leaf } from '@store/records';
import { branchRowTint, typeColor } from '@common/colors';
import { Button } from '@common/ui/Button';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { FilterButton } from '../filter/FilterButton';
import { activeFilterCount, passesFilter } from '../filter/passesFilter';
import { nextSort, sortLeafs } from '../filter/sortLeafs';
import { DEFAULT_SORT, type SortField } from '../filter/filterTypes';
import { branchLeafsRead } from '../state/firstRead';
import { LoadingScreen } from '../frame/LoadingScreen';
import { LeafDetailPanel } from '../detail/LeafDetailPanel';
import { handleAddItem } from './leafActions';
import { LeafTable } from './LeafTable';
import { BRANCH_VIEW_COLUMNS } from './leafColumns';
import { LeafContextMenu, leafIdAt } from './LeafContextMenu';
import { DetailPanelSlot } from './DetailPanelSlot';

const selectLeaf = (leaf: Leaf) => setWorkspace({ selectedItem: leaf, showDetails: true });
const hideDetails = () => setWorkspace({ showDetails: false });

export function BranchView() {
  const branch = useWorkspace((s) => s.selectedBranch);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const filter = useWorkspace((s) => s.filterOptions);
  const sort = useWorkspace((s) => s.sortOption);
  const selectedItem = useWorkspace((s) => s.selectedItem);
  const showDetails = useWorkspace((s) => s.showDetails);
  const isWide = useWorkspace((s) => s.isWide);
  const allRead = useWorkspace((s) => s.allRead);
  const firstRead = useWorkspace((s) => s.firstRead);

  const leafs = branch?.leafs;
  const filtered = useMemo(() => (leafs ?? []).filter((l) => passesFilter(l, filter)), [leafs, filter]);
  const rows = useMemo(() => sortLeafs(filtered, sort, leafTypes), [filtered, sort, leafTypes]);
  const byId = useMemo(() => new Map((leafs ?? []).map((l) => [l.id, l])), [leafs]);

  const typeColorOf = useCallback((typeId: string) => typeColor(leafTypes, typeId), [leafTypes]);
  const onSort = useCallback(
    (field: SortField) => setWorkspace((s) => ({ sortOption: nextSort(s.sortOption, field) })),
    [],
  );
  const openEditor = useCallback((leaf: Leaf) => {
    // The row may be a step behind the store; the editor gets the current version.
    const current = byId.get(leaf.id) ?? leaf;
    setWorkspace({ editingItem: current, editorOpen: true });
  }, [byId]);
  const resolveLeaf = useCallback((el: HTMLElement) => byId.get(leafIdAt(el) ?? '') ?? null, [byId]);

  if (!branch) return null;
  const panelLeaf = showDetails ? selectedItem : null;
  // Until start-up has read the rest, the rows come only when they are those
  // of the whole branch: the first rows under the first sort and no filter.
  const read = branchLeafsRead(allRead, firstRead, branch);
  const firstRows = read.kind === 'first-rows';
  const waiting =
    read.kind === 'unread' ||
    (firstRows && (sort.field !== DEFAULT_SORT.field || sort.direction !== DEFAULT_SORT.direction || activeFilterCount(filter) > 0));
  const rowCount = firstRows ? read.rowCount : rows.length;

  return (
    <div className="flex h-full min-h-0 flex-col">
      <header className="flex items-center justify-between gap-4 px-6 py-4">
        <h1 className="min-w-0 truncate text-2xl font-semibold text-gray-900 dark:text-gray-100">{branch.name}</h1>
        <div className="flex shrink-0 items-center gap-2">
          <FilterButton />
          <Button variant="primary" onClick={() => void handleAddItem()}>
            + Leaf
          </Button>
        </div>
      </header>
      <div className="relative flex min-h-0 flex-1">
        <div className="min-w-0 flex-1">
          {waiting ? (
            <LoadingScreen />
          ) : rowCount === 0 ? (
            <p className="px-6 py-12 text-center text-sm text-gray-500 dark:text-gray-400">
              No leafs yet. Click "+ Leaf" to add one.
            </p>
          ) : (
            <LeafContextMenu view="branch" resolveLeaf={resolveLeaf}>
              <LeafTable
                rows={rows}
                rowCount={rowCount}
                columns={BRANCH_VIEW_COLUMNS}
                leafTypes={leafTypes}
                sort={sort}
                onSort={onSort}
                selectedId={selectedItem?.id ?? null}
                tint={branchRowTint}
                typeColorOf={typeColorOf}
                onRowClick={selectLeaf}
                onRowDoubleClick={openEditor}
              />
            </LeafContextMenu>
          )}
        </div>
        {panelLeaf && (
          <DetailPanelSlot isWide={isWide}>
            <LeafDetailPanel leaf={panelLeaf} variant="branch" onClose={hideDetails} />
          </DetailPanelSlot>
        )}
      </div>
    </div>
  );
}

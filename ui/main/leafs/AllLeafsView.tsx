// Every leaf of every branch in one table, with its own sort and selection.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { Layers, SearchX } from 'lucide-react';
import { allLeafsRowTint, typeColor } from '@common/colors';
import { setWorkspace, useWorkspace } from '../state/workspace';
import { FilterButton } from '../filter/FilterButton';
import { passesFilter } from '../filter/passesFilter';
import { nextSort, sortLeafs, type SortableRow } from '../filter/sortLeafs';
import { DEFAULT_SORT, type SortField, type SortOption } from '../filter/filterTypes';
import { LeafDetailPanel } from '../detail/LeafDetailPanel';
import { LeafTable } from './LeafTable';
import { ALL_LEAFS_COLUMNS } from './leafColumns';
import { LeafContextMenu, leafIdAt } from './LeafContextMenu';
import { DetailPanelSlot } from './DetailPanelSlot';
import type { Leaf } from '@store/records';

type AllLeafsRow = SortableRow & { branchId: string; branchName: string };

export function AllLeafsView() {
  const branches = useWorkspace((s) => s.branches);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const filter = useWorkspace((s) => s.filterOptions);
  const isWide = useWorkspace((s) => s.isWide);
  // Lives only while the view is shown: each opening starts at updated, descending.
  const [sort, setSort] = useState<SortOption>(DEFAULT_SORT);
  const [selectedId, setSelectedId] = useState<string | null>(null);

  // Rows keep the leaf objects of the workspace apart from the branch fields;
  // actions look the plain leaf up by id.
  const { allRows, leafById } = useMemo(() => {
    const list: AllLeafsRow[] = [];
    const map = new Map<string, Leaf>();
    for (const b of branches) {
      for (const leaf of b.leafs) {
        list.push({ ...leaf, branchId: b.id, branchName: b.name });
        map.set(leaf.id, leaf);
      }
    }
    return { allRows: list, leafById: map };
  }, [branches]);
  const filtered = useMemo(() => allRows.filter((r) => passesFilter(r, filter)), [allRows, filter]);
  const rows = useMemo(() => sortLeafs(filtered, sort, leafTypes), [filtered, sort, leafTypes]);

  const selected = useMemo(
    () => (selectedId && filtered.some((r) => r.id === selectedId) ? (leafById.get(selectedId) ?? null) : null),
    [selectedId, filtered, leafById],
  );
  // A selection that was filtered out or deleted is forgotten, not just hidden.
  useEffect(() => {
    if (selectedId && !selected) setSelectedId(null);
  }, [selectedId, selected]);

  const typeColorOf = useCallback((typeId: string) => typeColor(leafTypes, typeId), [leafTypes]);
  const onSort = useCallback((field: SortField) => setSort((s) => nextSort(s, field)), []);
  const onRowClick = useCallback((row: AllLeafsRow) => setSelectedId(row.id), []);
  const onRowDoubleClick = useCallback(
    (row: AllLeafsRow) => {
      const leaf = leafById.get(row.id);
      if (leaf) setWorkspace({ editingItem: leaf, editorOpen: true });
    },
    [leafById],
  );
  const resolveLeaf = useCallback((el: HTMLElement) => leafById.get(leafIdAt(el) ?? '') ?? null, [leafById]);
  const clearSelection = useCallback(() => setSelectedId(null), []);

  return (
    <div className="flex h-full min-h-0 flex-col">
      <header className="flex items-center justify-between gap-4 px-6 py-4">
        <div className="flex min-w-0 items-center gap-2 text-gray-900 dark:text-gray-100">
          <Layers className="h-6 w-6 shrink-0" aria-hidden />
          <h1 className="text-2xl font-semibold">All Leafs</h1>
          <span className="text-sm text-gray-500 dark:text-gray-400">({rows.length} items)</span>
        </div>
        <FilterButton />
      </header>
      <div className="relative flex min-h-0 flex-1">
        <div className="min-w-0 flex-1">
          {rows.length === 0 ? (
            <div className="flex flex-col items-center gap-2 px-6 py-12 text-sm text-gray-500 dark:text-gray-400">
              <SearchX className="h-8 w-8" aria-hidden />
              <p>No leafs found matching your filters.</p>
            </div>
          ) : (
            <LeafContextMenu view="allLeafs" resolveLeaf={resolveLeaf} onDeleted={clearSelection}>
              <LeafTable
                rows={rows}
                columns={ALL_LEAFS_COLUMNS}
                leafTypes={leafTypes}
                sort={sort}
                onSort={onSort}
                selectedId={selected?.id ?? null}
                tint={allLeafsRowTint}
                typeColorOf={typeColorOf}
                onRowClick={onRowClick}
                onRowDoubleClick={onRowDoubleClick}
              />
            </LeafContextMenu>
          )}
        </div>
        {selected && (
          <DetailPanelSlot isWide={isWide}>
            <LeafDetailPanel leaf={selected} variant="allLeafs" onClose={clearSelection} onDeleted={clearSelection} />
          </DetailPanelSlot>
        )}
      </div>
    </div>
  );
}

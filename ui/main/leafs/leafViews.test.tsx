// Drawing rules of the leaf tables (no database: the views only read the workspace here).
import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { Branch, Leaf } from '@store/records';
import { resetWorkspace, setWorkspace } from '../state/workspace';
import { EMPTY_FILTER } from '../filter/filterTypes';
import { BranchView } from './BranchView';
import { AllLeafsView } from './AllLeafsView';

const t0 = new Date(2025, 2, 5, 9, 30);
function leaf(id: string, fields: Partial<Leaf> = {}): Leaf {
  return {
    id,
    title: id,
    commentCount: 0, lastComment: null,
    createdAt: t0,
    updatedAt: t0,
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    ...fields,
  };
}

const leafTypes = [{ id: 'type-1', name: 'Task', color: '#B5EAD7' }];

function cells(title: string): HTMLElement[] {
  const row = screen.getByText(title, { selector: '[role="cell"] span' }).closest('[role="row"]') as HTMLElement;
  return Array.from(row.querySelectorAll<HTMLElement>('[role="cell"]'));
}

afterEach(() => {
  cleanup();
  resetWorkspace();
});

describe('branch view', () => {
  const branch: Branch = {
    id: 'client-1',
    name: 'Work',
    leafs: [
      leaf('Gone type', { typeId: 'type-deleted', status: 'todo' }),
      leaf('Full', {
        priority: 'high',
        tags: [
          { id: 't1', name: 'A' },
          { id: 't2', name: 'B' },
          { id: 't3', name: 'C' },
          { id: 't4', name: 'D' },
        ],
        followUpDate: new Date(2025, 2, 5),
        followUpContact: 'Morgan',
        status: 'on-hold',
      }),
    ],
  };

  it('draws a deleted type as a grey "Unknown" pill with black text and "todo" as a yellow Todo', () => {
    resetWorkspace({ branches: [branch], selectedBranch: branch, leafTypes, loaded: true });
    render(<BranchView />);
    const [, type, priority, tags, followUp, updated, status] = cells('Gone type');
    const pill = type.querySelector('span')!;
    expect(pill.textContent).toBe('Unknown');
    expect(pill.style.backgroundColor).toBe('rgb(240, 240, 240)');
    expect(pill.style.color).toBe('rgb(0, 0, 0)');
    expect(pill.title).toBe('Unknown');
    expect([priority.textContent, tags.textContent, followUp.textContent, updated.textContent]).toEqual(['-', '-', '-', 'Mar 05']);
    expect(status.textContent).toBe('Todo');
    expect(status.querySelector('span')!.className).toContain('yellow');
  });

  it('shows the tags, the follow-up date with its contact', () => {
    resetWorkspace({ branches: [branch], selectedBranch: branch, leafTypes, loaded: true });
    render(<BranchView />);
    const [, , priority, tags, followUp, , status] = cells('Full');
    expect(priority.textContent).toBe('High');
    // Without a layout every pill fits; how many fit a real column is measured in the browser tests.
    const shownTags = Array.from(tags.querySelectorAll(':scope > span > span:not([aria-hidden])')).map((p) => p.textContent);
    expect(shownTags).toEqual(['A', 'B', 'C', 'D']);
    expect(followUp.textContent).toBe('Mar 05, 2025Morgan');
    expect(status.textContent).toBe('On Hold');
  });

  it('a filter that hides every leaf shows the empty-branch text', () => {
    resetWorkspace({
      branches: [branch],
      selectedBranch: branch,
      leafTypes,
      loaded: true,
      filterOptions: { ...EMPTY_FILTER, statusIds: ['complete'] },
    });
    render(<BranchView />);
    expect(screen.getByText('No leafs yet. Click "+ Leaf" to add one.')).toBeTruthy();
  });

  it('a click selects the row and shows the details; the sort arrow follows the workspace sort', () => {
    resetWorkspace({ branches: [branch], selectedBranch: branch, leafTypes, loaded: true });
    render(<BranchView />);
    const row = cells('Full')[0].closest('[role="row"]')!;
    fireEvent.click(row);
    expect(row.getAttribute('aria-selected')).toBe('true');
    const header = screen.getByRole('columnheader', { name: 'Updated' });
    expect(header.getAttribute('aria-sort')).toBe('descending');
    fireEvent.click(screen.getByRole('button', { name: 'Updated' }));
    expect(header.getAttribute('aria-sort')).toBe('ascending');
  });
});

// While start-up still reads the rest, a branch holds only its first rows (or
// nothing yet): the view draws rows only when they are the whole table's.
describe('branch view before start-up has read every leaf', () => {
  const firstRows: Branch = { id: 'client-1', name: 'Work', leafs: [leaf('Newest'), leaf('Next', { status: 'complete' })] };
  const other: Branch = { id: 'client-2', name: 'Home', leafs: [] };
  const partly = { branchId: 'client-1', read: 2, total: 40 };
  const rowIds = () => Array.from(document.querySelectorAll('[role="row"][data-leaf-id]')).map((r) => r.getAttribute('data-leaf-id'));

  it('draws the first rows with the whole table\'s row count, and the rest once read', () => {
    resetWorkspace({ branches: [firstRows, other], selectedBranch: firstRows, leafTypes, loaded: true, allRead: false, firstRead: partly });
    render(<BranchView />);
    expect(rowIds()).toEqual(['Newest', 'Next']);
    expect(screen.getByRole('table').getAttribute('aria-rowcount')).toBe('40');
    const whole = { ...firstRows, leafs: [...firstRows.leafs, leaf('Older', { updatedAt: new Date(2020, 0, 1) })] };
    act(() => setWorkspace({ branches: [whole, other], selectedBranch: whole, allRead: true, firstRead: null }));
    expect(rowIds()).toEqual(['Newest', 'Next', 'Older']);
    expect(screen.getByRole('table').getAttribute('aria-rowcount')).toBe('3');
  });

  it.each([
    ['sorted another way', { sortOption: { field: 'title', direction: 'asc' } as const }],
    ['sorted the other way round', { sortOption: { field: 'updated', direction: 'asc' } as const }],
    ['filtered', { filterOptions: { ...EMPTY_FILTER, hideCompleted: true } }],
    ['another branch, none of whose leafs are read', { selectedBranch: other }],
  ])('waits instead of drawing a part as the whole: %s', (_, change) => {
    resetWorkspace({ branches: [firstRows, other], selectedBranch: firstRows, leafTypes, loaded: true, allRead: false, firstRead: partly, ...change });
    render(<BranchView />);
    expect(screen.getByText('Loading your notes...')).toBeTruthy();
    expect(rowIds()).toEqual([]);
    expect(screen.queryByText('No leafs yet. Click "+ Leaf" to add one.')).toBeNull();
  });
});

describe('All Leafs view', () => {
  const a: Branch = { id: 'client-a', name: 'Alpha', leafs: [leaf('One'), leaf('Two', { status: 'complete' })] };
  const b: Branch = { id: 'client-b', name: 'Beta', leafs: [leaf('Three')] };

  it('counts the rows after filtering and forgets a selection the filter hides', () => {
    resetWorkspace({ branches: [a, b], leafTypes, loaded: true });
    render(<AllLeafsView />);
    expect(screen.getByText('(3 items)')).toBeTruthy();
    expect(cells('Three')[1].textContent).toBe('Beta');
    fireEvent.click(cells('Two')[0]);
    expect(cells('Two')[0].closest('[role="row"]')!.getAttribute('aria-selected')).toBe('true');
    act(() => setWorkspace({ filterOptions: { ...EMPTY_FILTER, hideCompleted: true } }));
    expect(screen.getByText('(2 items)')).toBeTruthy();
    act(() => setWorkspace({ filterOptions: EMPTY_FILTER }));
    // Back in the table, but no longer selected.
    expect(cells('Two')[0].closest('[role="row"]')!.getAttribute('aria-selected')).toBe('false');
  });

  it('shows its own empty text', () => {
    resetWorkspace({ branches: [{ ...a, leafs: [] }], leafTypes, loaded: true });
    render(<AllLeafsView />);
    expect(screen.getByText('No leafs found matching your filters.')).toBeTruthy();
  });
});

// Matches per branch id for the sidebar's badges; empty while the query is blank.
import { useMemo } from 'react';
import { countByBranch, useSearchRun } from './searchRun';

export function useSearchCountsByBranch(): Map<string, number> {
  const { results } = useSearchRun();
  return useMemo(() => countByBranch(results), [results]);
}

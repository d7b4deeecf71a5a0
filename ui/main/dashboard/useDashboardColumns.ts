// The Dashboard grid's column count for the present window width, kept up
// to date on resize (the same breakpoints as the page's width classes).
import { useEffect, useState } from 'react';
import { dashboardColumns } from './dashboardLayout';

export function useDashboardColumns(): number {
  const [columns, setColumns] = useState(() => dashboardColumns(window.innerWidth));
  useEffect(() => {
    const follow = () => setColumns(dashboardColumns(window.innerWidth));
    follow();
    window.addEventListener('resize', follow);
    return () => window.removeEventListener('resize', follow);
  }, []);
  return columns;
}

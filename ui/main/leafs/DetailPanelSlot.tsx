// Where a leaf view puts the detail panel: beside the table on a wide window,
// over the table's right edge otherwise. 384 pixels wide either way.
import type { ReactNode } from 'react';

export function DetailPanelSlot({ isWide, children }: { isWide: boolean; children: ReactNode }) {
  const frame =
    'w-96 shrink-0 overflow-hidden border-l border-gray-200 bg-white dark:border-gray-700 dark:bg-gray-900';
  return isWide ? (
    <aside className={`${frame} h-full`}>{children}</aside>
  ) : (
    <aside className={`${frame} absolute inset-y-0 right-0 z-20 shadow-xl`}>{children}</aside>
  );
}

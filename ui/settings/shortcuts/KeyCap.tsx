// A key drawn as a key cap; blue for editor commands.
import type { ReactNode } from 'react';

export function KeyCap({ children, blue = false }: { children: ReactNode; blue?: boolean }) {
  const tone = blue
    ? 'border-blue-200 bg-blue-50 text-blue-700 dark:border-blue-800 dark:bg-blue-950/50 dark:text-blue-300'
    : 'border-gray-300 bg-gray-100 text-gray-800 dark:border-gray-600 dark:bg-gray-700 dark:text-gray-100';
  return (
    <kbd className={`inline-block whitespace-nowrap rounded border border-b-2 px-1.5 py-0.5 font-mono text-xs ${tone}`}>{children}</kbd>
  );
}

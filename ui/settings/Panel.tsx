// The white, bordered, rounded panel every Settings tab is made of, and its heading row.
import type { ReactNode } from 'react';

export function Panel({ children, className = '', testId }: { children: ReactNode; className?: string; testId?: string }) {
  return (
    <section
      data-testid={testId}
      className={`rounded-xl border border-gray-200 bg-white p-6 shadow-sm dark:border-gray-700 dark:bg-gray-800 ${className}`}
    >
      {children}
    </section>
  );
}

export function PanelHeading({ title, line, icon, action }: { title: string; line?: ReactNode; icon?: ReactNode; action?: ReactNode }) {
  return (
    <div className="mb-5 flex items-start justify-between gap-4">
      <div className="min-w-0">
        <h2 className="flex items-center gap-2 text-lg font-semibold text-gray-900 dark:text-gray-100">
          {icon}
          {title}
        </h2>
        {line && <p className="mt-1 text-sm text-gray-500 dark:text-gray-400">{line}</p>}
      </div>
      {action}
    </div>
  );
}

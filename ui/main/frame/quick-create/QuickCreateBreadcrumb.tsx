import { FileText, GitBranch, Tag } from 'lucide-react';
import { Fragment } from 'react';
import type { QuickCreateState, QuickCreateStep } from './quickCreateModel';

const STEPS: { step: QuickCreateStep; label: string; Icon: typeof GitBranch }[] = [
  { step: 'branch', label: 'Branch', Icon: GitBranch },
  { step: 'type', label: 'Type', Icon: Tag },
  { step: 'title', label: 'Title', Icon: FileText },
];

const ORDER: QuickCreateStep[] = ['branch', 'type', 'title'];

export function QuickCreateBreadcrumb({ state }: { state: QuickCreateState }) {
  const current = ORDER.indexOf(state.step);
  return (
    <div data-testid="quick-create-breadcrumb" className="flex items-center gap-1.5 px-4 pt-3 text-xs">
      {STEPS.map(({ step, label, Icon }, i) => {
        const chosen = step === 'branch' ? state.branch?.name : step === 'type' ? state.type?.name : undefined;
        const done = i < current;
        const tone =
          i === current
            ? 'text-blue-600 dark:text-blue-400 font-semibold'
            : done
              ? 'text-gray-700 dark:text-gray-200'
              : 'text-gray-400 dark:text-gray-600';
        return (
          <Fragment key={step}>
            {i > 0 && <span className="text-gray-400 dark:text-gray-600">›</span>}
            <span data-step={step} className={`flex max-w-[12rem] items-center gap-1 ${tone}`}>
              <Icon size={12} className="shrink-0" />
              <span className="truncate">{done && chosen ? chosen : label}</span>
            </span>
          </Fragment>
        );
      })}
    </div>
  );
}

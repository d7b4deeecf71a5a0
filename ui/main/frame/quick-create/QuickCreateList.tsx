import { ArrowRight, GitBranch } from 'lucide-react';
import { useEffect, useRef } from 'react';
import type { QuickCreateOption, QuickCreateStep } from './quickCreateModel';

export interface QuickCreateListProps {
  step: QuickCreateStep;
  options: QuickCreateOption[];
  index: number;
  onHover: (index: number) => void;
  onChoose: (option: QuickCreateOption) => void;
}

export function QuickCreateList({ step, options, index, onHover, onChoose }: QuickCreateListProps) {
  const list = useRef<HTMLUListElement>(null);

  useEffect(() => {
    list.current?.querySelector<HTMLElement>(`[data-index="${index}"]`)?.scrollIntoView({ block: 'nearest' });
  }, [index]);

  if (options.length === 0) {
    return (
      <p className="px-4 py-6 text-center text-sm text-gray-500 dark:text-gray-400">
        No {step === 'branch' ? 'branches' : 'types'} found
      </p>
    );
  }
  return (
    <ul ref={list} role="listbox" data-testid="quick-create-list" className="max-h-64 overflow-y-auto px-2 py-1">
      {options.map((option, i) => {
        const highlighted = i === index;
        return (
          <li
            key={option.id}
            role="option"
            aria-selected={highlighted}
            data-index={i}
            onMouseMove={() => !highlighted && onHover(i)}
            onMouseDown={(e) => e.preventDefault()}
            onClick={() => onChoose(option)}
            className={`flex cursor-pointer items-center gap-2 rounded-md px-3 py-2 text-sm ${
              highlighted ? 'bg-blue-50 text-blue-700 dark:bg-blue-500/15 dark:text-blue-300' : 'text-gray-700 dark:text-gray-200'
            }`}
          >
            {step === 'branch' ? (
              <GitBranch size={14} className="shrink-0 text-gray-400" />
            ) : (
              <span className="h-2.5 w-2.5 shrink-0 rounded-full" style={{ backgroundColor: option.color }} />
            )}
            <span className="min-w-0 flex-1 truncate">{option.name}</span>
            {highlighted && <ArrowRight size={14} className="shrink-0" />}
          </li>
        );
      })}
    </ul>
  );
}

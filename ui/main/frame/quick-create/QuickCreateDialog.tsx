// Create a leaf anywhere in three keyboard steps: branch, type, title.
import { ArrowLeft, CornerDownLeft } from 'lucide-react';
import { AnimatePresence, motion } from 'motion/react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { setWorkspace, useWorkspace } from '../../state/workspace';
import { handleQuickCreate } from './handleQuickCreate';
import { QuickCreateBreadcrumb } from './QuickCreateBreadcrumb';
import { QuickCreateList } from './QuickCreateList';
import {
  choose,
  clampIndex,
  INITIAL_QUICK_CREATE,
  pressKey,
  quickCreateOptions,
  typed,
  type QuickCreateOption,
  type QuickCreateState,
} from './quickCreateModel';

const PLACEHOLDERS = {
  branch: 'Type to find a branch…',
  type: 'Type to pick a note type…',
  title: 'Enter note title and press Enter…',
} as const;

const close = () => setWorkspace({ quickCreateOpen: false });

export function QuickCreateDialog() {
  const open = useWorkspace((s) => s.quickCreateOpen);
  return (
    <AnimatePresence>
      {open && (
        <motion.div
          key="quick-create"
          data-testid="quick-create"
          className="fixed inset-0 z-50 bg-black/40 backdrop-blur-sm"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          transition={{ duration: 0.15 }}
          onMouseDown={(e) => {
            if (e.target === e.currentTarget) close();
          }}
        >
          <QuickCreatePanel />
        </motion.div>
      )}
    </AnimatePresence>
  );
}

function QuickCreatePanel() {
  const branches = useWorkspace((s) => s.branches);
  const leafTypes = useWorkspace((s) => s.leafTypes);
  const [state, setState] = useState<QuickCreateState>(INITIAL_QUICK_CREATE);
  const input = useRef<HTMLInputElement>(null);
  const options = useMemo(() => quickCreateOptions(state, branches, leafTypes), [state, branches, leafTypes]);
  const index = clampIndex(state.index, options.length);

  useEffect(() => {
    const timer = setTimeout(() => input.current?.focus(), 50);
    return () => clearTimeout(timer);
  }, []);

  // Each step change gives the focus back to the field.
  const firstStep = useRef(true);
  useEffect(() => {
    if (firstStep.current) {
      firstStep.current = false;
      return;
    }
    const timer = setTimeout(() => input.current?.focus(), 30);
    return () => clearTimeout(timer);
  }, [state.step]);

  const onChoose = (option: QuickCreateOption) => setState((s) => choose(s, option, branches, leafTypes));

  const onKeyDown = (e: React.KeyboardEvent<HTMLInputElement>) => {
    const result = pressKey(state, e, branches, leafTypes);
    if (result.handled) e.preventDefault();
    e.stopPropagation();
    setState(result.state);
    if (result.effect?.kind === 'close') close();
    else if (result.effect?.kind === 'create') {
      const { branchId, typeId, title } = result.effect;
      close();
      void handleQuickCreate(branchId, typeId, title);
    }
  };

  const title = state.text.trim();
  return (
    <div className="pointer-events-none absolute inset-x-0 top-[18%] flex justify-center px-4">
    <motion.div
      role="dialog"
      aria-label="Quick Create"
      className="pointer-events-auto w-full max-w-xl overflow-hidden rounded-xl border border-gray-200 bg-white shadow-2xl dark:border-gray-700 dark:bg-gray-900"
      initial={{ opacity: 0, scale: 0.95, y: -12 }}
      animate={{ opacity: 1, scale: 1, y: 0 }}
      exit={{ opacity: 0, scale: 0.95, y: -12 }}
      transition={{ type: 'spring', stiffness: 420, damping: 32 }}
    >
      <QuickCreateBreadcrumb state={state} />
      <input
        ref={input}
        aria-label="Quick Create"
        value={state.text}
        placeholder={PLACEHOLDERS[state.step]}
        onChange={(e) => setState((s) => typed(s, e.target.value))}
        onKeyDown={onKeyDown}
        className="w-full border-b border-gray-200 bg-transparent px-4 py-3 text-lg text-gray-900 outline-none placeholder:text-gray-400 dark:border-gray-700 dark:text-gray-100 dark:placeholder:text-gray-500"
      />
      {state.step === 'title' ? (
        <p data-testid="quick-create-hint" className="px-4 py-5 text-sm text-gray-600 dark:text-gray-300">
          {title ? (
            <>
              Press{' '}
              <kbd className="inline-flex items-center gap-1 rounded border border-gray-300 bg-gray-100 px-1.5 py-0.5 text-xs dark:border-gray-600 dark:bg-gray-800">
                <CornerDownLeft size={11} />
                Enter
              </kbd>{' '}
              to create <strong>"{title}"</strong>
            </>
          ) : (
            'Type the note title, then press Enter'
          )}
        </p>
      ) : (
        <QuickCreateList
          step={state.step}
          options={options}
          index={index}
          onHover={(i) => setState((s) => ({ ...s, index: i }))}
          onChoose={onChoose}
        />
      )}
      <div className="flex items-center justify-between border-t border-gray-100 px-4 py-2 text-xs text-gray-400 dark:border-gray-800 dark:text-gray-500">
        <span className="flex items-center gap-1">
          {state.step !== 'branch' && (
            <>
              <ArrowLeft size={12} />
              Backspace to go back
            </>
          )}
        </span>
        <span>Esc to close</span>
      </div>
    </motion.div>
    </div>
  );
}

// The content area right of the sidebar: one view at a time, the old one
// fading out before the new one fades in. Another branch counts as another view.
import { AnimatePresence, motion } from 'motion/react';
import { DashboardView } from '../dashboard/DashboardView';
import { LoadingScreen } from '../frame/LoadingScreen';
import { AllLeafsView } from '../leafs/AllLeafsView';
import { BranchView } from '../leafs/BranchView';
import { useWorkspace } from '../state/workspace';
import { SettingsSlot } from './SettingsSlot';
import { contentView } from './viewKey';

const FADE = { duration: 0.12 };

function ViewFor({ view }: { view: string }) {
  // Views over every leaf (and Settings, which exports them) wait for the
  // leafs start-up reads after the first view: they would show a part as the whole.
  const allRead = useWorkspace((s) => s.allRead);
  if (!allRead && view !== 'branch') return <LoadingScreen />;
  switch (view) {
    case 'dashboard':
      return <DashboardView />;
    case 'allleafs':
      return <AllLeafsView />;
    case 'settings':
      return <SettingsSlot />;
    case 'branch':
      return <BranchView />;
    default:
      return null;
  }
}

export function ContentArea() {
  const view = useWorkspace(contentView);
  const branchId = useWorkspace((s) => s.selectedBranch?.id ?? null);
  const key = view === 'branch' ? `branch:${branchId}` : view;

  return (
    <main data-testid="content-area" data-view={view} className="relative h-full min-w-0 flex-1 overflow-hidden bg-white dark:bg-gray-900">
      <AnimatePresence mode="wait" initial={false}>
        <motion.div
          key={key}
          className="h-full overflow-auto"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          transition={FADE}
        >
          <ViewFor view={view} />
        </motion.div>
      </AnimatePresence>
    </main>
  );
}

// Placeholder until the branch view is delivered.
import { useWorkspace } from '../state/workspace';
import { PlaceholderView } from '../views/PlaceholderView';

export function BranchView() {
  const branch = useWorkspace((s) => s.selectedBranch);
  return <PlaceholderView title={branch?.name ?? ''} />;
}

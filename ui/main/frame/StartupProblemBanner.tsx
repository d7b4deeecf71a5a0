// A message across the top of the main window while it shows stand-in
// examples instead of the user's notes (no connection to the host, a
// database that cannot be read). It stays, and it says so each time a
// change could not be saved, so no action fails silently. It also says when
// the rest of start-up could not be read, until a later try succeeds.
import { useEffect, useState } from 'react';
import { onRefusedWrite } from '@store/connection';
import { useWorkspace } from '../state/workspace';

export function StartupProblemBanner() {
  const problem = useWorkspace((s) => s.startupProblem ?? s.restProblem);
  const [lastRefused, setLastRefused] = useState<Date | null>(null);
  useEffect(() => onRefusedWrite(() => setLastRefused(new Date())), []);
  if (!problem) return null;
  return (
    <div
      role="alert"
      data-testid="startup-problem"
      className="shrink-0 border-b border-red-300 bg-red-50 px-4 py-2 text-sm text-red-900 dark:border-red-800 dark:bg-red-950 dark:text-red-100"
    >
      <p>{problem}</p>
      {lastRefused && (
        <p className="mt-1 font-semibold">
          Your last change was not saved ({lastRefused.toLocaleTimeString()}).
        </p>
      )}
    </div>
  );
}

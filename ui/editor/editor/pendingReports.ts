// Change reports that are waiting for a pause in typing. Writing out a large
// document after every keystroke would cost more than the keystroke itself,
// so an editor reports once typing pauses; anything that is about to save
// first asks every editor for the report it still owes.

const pending = new Set<() => void>();

export function addPendingReport(report: () => void): () => void {
  pending.add(report);
  return () => pending.delete(report);
}

/** Delivers every report still owed, at once. */
export function flushEditorReports(): void {
  for (const report of [...pending]) report();
}

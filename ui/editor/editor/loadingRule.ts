// When a host hands the note editor a value, what the editor does with it.
import { normalizeDocumentText } from '../document/normalize';

export type LoadDecision = 'ignore' | 'remember' | 'load';

/**
 * `lastApplied` is the value the editor last applied (null before the first);
 * `currentDocument` returns the editor's document written out compactly.
 * A host that stores each reported text as its new value gets "remember":
 * the editor keeps its content (and the caret) instead of reloading.
 */
export function decideLoad(
  value: string | undefined,
  lastApplied: string | null,
  currentDocument: () => string,
): LoadDecision {
  if (value === undefined || value === lastApplied) return 'ignore';
  if (lastApplied !== null && normalizeDocumentText(value) === currentDocument()) return 'remember';
  return 'load';
}

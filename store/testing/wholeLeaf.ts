// Test-only: the record a window keeps of a whole leaf (a test's fixture,
// written with createItem), its summary taken from the fixture's thread.
// Fixtures list their comments in the order they are stored.
import { threadSummary, type LeafWithNotes, type WholeLeaf } from '../records';

export function recordOf(whole: WholeLeaf): LeafWithNotes {
  const { comments, ...fields } = whole;
  return { ...fields, ...threadSummary(comments) };
}

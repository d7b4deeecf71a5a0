// Windows the host opens on request: a leaf in an editor window of its own.
import { invoke } from '@bridge/host';
import type { Leaf } from './records';

/** Opens (or brings forward) the leaf's own editor window; failures are logged, not thrown. */
export async function openLeafWindow(leaf: Leaf): Promise<void> {
  try {
    await invoke('open_note_window', { itemId: leaf.id, itemTitle: leaf.title });
  } catch (error) {
    console.error('Failed to open note in new window:', error);
  }
}

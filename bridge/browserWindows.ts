// Browser mode has no native windows: a page opens each editor "window" as a
// tab of its own, named by the window label so a second open of the same leaf
// focuses that tab instead of opening another.
import type { Transport } from './host';

export interface TabOpener {
  open(url: string, name: string): { focus(): void } | null;
}

/** Wraps the browser transport so window commands also open their tab. */
export function withBrowserTabs(send: Transport, token: () => string | null, tabs: TabOpener, label: (itemId: string) => string): Transport {
  return async (cmd, args) => {
    const result = await send(cmd, args);
    if (cmd === 'open_note_window') {
      const itemId = String(args.itemId);
      const t = token();
      const url = `/editor?id=${itemId}${t ? `&token=${encodeURIComponent(t)}` : ''}`;
      tabs.open(url, label(itemId))?.focus();
    }
    return result;
  };
}

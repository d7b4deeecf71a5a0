// Work a page must finish before its native window goes away. Closing a
// native window destroys its page at once, so a save started from pagehide
// or beforeunload may never reach the host; instead the host holds the close
// back, calls window.__vantrelBeforeClose and closes when it settles (or
// after a few seconds). In browser mode nothing calls it and the page's own
// pagehide handling stays the only chance.

type BeforeCloseHandler = () => unknown;

declare global {
  interface Window {
    __vantrelBeforeClose?: () => Promise<void>;
  }
}

// One entry per registration, so the same function registered twice is
// removed once per unregister.
const handlers = new Set<{ run: BeforeCloseHandler }>();

/** Runs every registered handler at once and settles when all have; a failing one is logged, never blocks. */
export async function runBeforeClose(): Promise<void> {
  await Promise.all(
    [...handlers].map(async ({ run }) => {
      try {
        await run();
      } catch (error) {
        console.error('❌ Failed to finish before closing:', error);
      }
    }),
  );
}

/** Registers work to finish before the window closes; returns its unregister. */
export function registerBeforeClose(handler: BeforeCloseHandler): () => void {
  const entry = { run: handler };
  handlers.add(entry);
  if (typeof window !== 'undefined') window.__vantrelBeforeClose = runBeforeClose;
  return () => {
    handlers.delete(entry);
  };
}

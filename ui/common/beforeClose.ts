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

/** Quiet time after the last key that counts as "typing has arrived". */
export const INPUT_QUIET_MS = 150;
/** Longest wait for typing to arrive; the host's own limit is a few seconds. */
export const INPUT_WAIT_LIMIT_MS = 1000;

const INPUT_EVENTS = ['keydown', 'keyup', 'beforeinput', 'input', 'compositionend'] as const;

/**
 * The close can overtake keys typed just before it: the web view hands the
 * page one key at a time, so a busy page may still be owed some of them.
 * Waits until no key or input has arrived for a moment (at most a second).
 */
export function inputSettled(): Promise<void> {
  if (typeof window === 'undefined') return Promise.resolve();
  return new Promise((resolve) => {
    let quiet: ReturnType<typeof setTimeout>;
    const done = () => {
      clearTimeout(quiet);
      clearTimeout(limit);
      INPUT_EVENTS.forEach((name) => window.removeEventListener(name, restart, true));
      resolve();
    };
    const restart = () => {
      clearTimeout(quiet);
      quiet = setTimeout(done, INPUT_QUIET_MS);
    };
    const limit = setTimeout(done, INPUT_WAIT_LIMIT_MS);
    INPUT_EVENTS.forEach((name) => window.addEventListener(name, restart, true));
    restart();
  });
}

/**
 * Lets typing still on its way arrive, then runs every registered handler at
 * once and settles when all have; a failing one is logged, never blocks.
 */
export async function runBeforeClose(): Promise<void> {
  if (handlers.size === 0) return;
  await inputSettled();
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

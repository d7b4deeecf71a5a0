// Work a page must finish before its native window goes away. Closing a
// native window destroys its page at once, so a save started from pagehide
// or beforeunload may never reach the host; instead the host holds the close
// back, calls window.__vantrelBeforeClose and closes when it settles (or
// after a few seconds). In browser mode nothing calls it and the page's own
// pagehide handling stays the only chance.
// A handler answers false when its save failed: the window then stays open
// once, with the typing and the failure shown; closing again closes.

type BeforeCloseHandler = () => unknown;

declare global {
  interface Window {
    /** Resolves false when the window should stay open. */
    __vantrelBeforeClose?: () => Promise<boolean>;
  }
}

// One entry per registration, so the same function registered twice is
// removed once per unregister.
const handlers = new Set<{ run: BeforeCloseHandler }>();

/**
 * Quiet time after the last key that counts as "typing has arrived". On a
 * busy machine the web view was seen handing keys over with gaps of over
 * 300 ms between them, while the page itself sat idle.
 */
export const INPUT_QUIET_MS = 400;
/** Longest wait for typing to arrive; the host's own limit is five seconds. */
export const INPUT_WAIT_LIMIT_MS = 2000;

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

// Set when a close was refused because a save failed; the next close goes.
let keptOpen = false;

/**
 * Lets typing still on its way arrive, then runs every registered handler at
 * once and settles when all have; a handler that throws is logged, never
 * blocks. Resolves false (keep the window) when a handler answered false,
 * unless the previous close was already kept open that way.
 */
export async function runBeforeClose(): Promise<boolean> {
  if (handlers.size === 0) return true;
  await inputSettled();
  const answers = await Promise.all(
    [...handlers].map(async ({ run }) => {
      try {
        return await run();
      } catch (error) {
        console.error('❌ Failed to finish before closing:', error);
        return undefined;
      }
    }),
  );
  const failed = answers.some((a) => a === false);
  if (failed && !keptOpen) {
    keptOpen = true;
    return false;
  }
  keptOpen = false;
  return true;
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

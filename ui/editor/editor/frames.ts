// Running work after the page has drawn: a task of its own soon, or after
// the next frame has been painted. Used to keep long work off the frame
// that shows a note's first screen.

/** Soon, as a task of its own: unlike timers, not slowed down in a window its web view counts as hidden. */
export function nextTask(run: () => void): void {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    run();
  };
  channel.port2.postMessage(null);
}

/** After the next frame has been drawn (or a moment later in a window that draws none). */
export function afterNextPaint(run: () => void): void {
  let ran = false;
  const once = () => {
    if (ran) return;
    ran = true;
    clearTimeout(fallback);
    run();
  };
  const fallback = setTimeout(once, 100);
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(() => nextTask(once));
}

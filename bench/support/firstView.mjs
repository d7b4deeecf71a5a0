// The moment the browser-mode first-view benchmarks measure, written once:
// the frame after the first frame in which a leaf row of the branch view
// exists (so the row has been painted), kept in window.__firstView; and the
// number of elements in the document in that first frame, which the first
// layout and paint have to cover (a figure the machine's load does not move),
// in window.__firstViewElements. Added as an init script, before the page's
// own scripts run.
export const FIRST_VIEW_MARK = `
  (() => {
    const check = () => {
      if (document.querySelector('[role="row"][data-leaf-id]')) {
        window.__firstViewElements = document.getElementsByTagName('*').length;
        requestAnimationFrame(() => { window.__firstView = performance.now(); });
        return;
      }
      requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  })();
`;

// Main-thread long tasks (over 50 ms) from the start of the page, as
// [start, duration] pairs in window.__long.
export const LONG_TASKS = `
  (() => {
    window.__long = [];
    try {
      new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__long.push([e.startTime, e.duration]); })
        .observe({ type: 'longtask', buffered: true });
    } catch {}
  })();
`;

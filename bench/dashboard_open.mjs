#!/usr/bin/env node
// Time from clicking "Dashboard" in the sidebar to the frame that shows its
// cards, on the 10,000-leaf benchmark workspace (thousands of follow-ups,
// most of them past due), and how many cards the page holds then.
//
// Usage: node bench/dashboard_open.mjs [--leafs N] [--runs N]
//   VANTREL_BIN   host binary (default build/src/vantrel)
//   CHROMIUM_BIN  browser (default /usr/bin/chromium)
// Each run goes back to the first branch first, then clicks "Dashboard"; the
// time is taken inside the page: click -> the first frame that begins after
// a card is in the document (a frame callback runs before that frame is
// painted), and the main-thread time of the page over the same span.
import { rmSync } from 'node:fs';
import { startBrowserHost } from '../e2e/support/startHost.mjs';
import { benchHome } from './support/workspace.mjs';
import { launchBenchBrowser } from './support/browser.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const LEAFS = opt('leafs', 10000);
const RUNS = opt('runs', 5);

const home = benchHome(LEAFS);
const host = await startBrowserHost({ home });
const browser = await launchBenchBrowser();

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return `median ${s[Math.floor(s.length / 2)].toFixed(0)} ms, range ${s[0].toFixed(0)}–${s[s.length - 1].toFixed(0)} ms (${s.length} runs)`;
};

try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value * 1000;
  page.on('console', (msg) => {
    if (msg.type() === 'error') console.error('page:', msg.text());
  });
  await page.goto(host.url);
  await page.waitForFunction(() => document.documentElement.dataset.vantrelReady === 'true', null, { timeout: 120_000 });
  const sidebarItem = (name) => page.getByTestId('sidebar').getByText(name, { exact: true }).first();

  const drawn = [];
  const cpu = [];
  let cards = 0;
  let pills = '';
  for (let run = 0; run < RUNS; run++) {
    await page.getByTestId('branch-row').first().click();
    await page.waitForFunction(() => !document.querySelector('[data-testid="dashboard"]'));
    await page.waitForTimeout(500);
    const box = await sidebarItem('Dashboard').boundingBox();
    const cpuBefore = await threadTime();
    // The click is a real mouse click; the page notes its moment.
    await page.evaluate(() => {
      window.__dashClick = undefined;
      document.addEventListener('click', () => { window.__dashClick = performance.now(); }, { capture: true, once: true });
    });
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    const ms = await page.evaluate(async () => {
      const nextFrame = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
      const deadline = performance.now() + 120_000;
      let frame = await nextFrame();
      while (!document.querySelector('[data-testid="dashboard-card"]') && frame < deadline) frame = await nextFrame();
      return frame - window.__dashClick;
    });
    cpu.push((await threadTime()) - cpuBefore);
    drawn.push(ms);
    cards = await page.locator('[data-testid="dashboard-card"]').count();
    pills = (await page.$$eval('[data-section] h2 + span', (els) => els.map((e) => e.textContent))).join('/');
    console.log(`run ${run + 1}: ${ms.toFixed(0)} ms to cards drawn, ${cards} cards in the page, section counts ${pills}`);
  }
  // Every card must stay reachable: scroll down a screen at a time and
  // collect the cards met, which must be every counted card, once, in order.
  const walk = await page.evaluate(async () => {
    const scroller = document.querySelector('[data-testid="dashboard"]');
    const nextFrame = () => new Promise((r) => requestAnimationFrame(r));
    const seen = [];
    const known = new Set();
    let outOfOrder = 0;
    let steps = 0;
    for (let top = 0; ; top += scroller.clientHeight * 0.9) {
      scroller.scrollTop = top;
      scroller.dispatchEvent(new Event('scroll'));
      await nextFrame();
      await nextFrame();
      steps++;
      const view = scroller.getBoundingClientRect();
      for (const card of scroller.querySelectorAll('[data-leaf-id]')) {
        const r = card.getBoundingClientRect();
        if (r.bottom < view.top || r.top > view.bottom) continue;
        const id = `${card.closest('[data-section]').dataset.section}:${card.dataset.leafId}`;
        if (known.has(id)) continue;
        if (seen.length > 0 && card.compareDocumentPosition(document.querySelector(`[data-leaf-id="${seen[seen.length - 1].split(':')[1]}"]`) ?? card) & Node.DOCUMENT_POSITION_FOLLOWING) outOfOrder++;
        known.add(id);
        seen.push(id);
      }
      if (top + scroller.clientHeight >= scroller.scrollHeight) break;
    }
    return { seen: seen.length, outOfOrder, steps, height: scroller.scrollHeight };
  });
  const counted = pills.split('/').reduce((a, b) => a + Number(b), 0);
  console.log(`scrolled through in ${walk.steps} screens (${walk.height} px): ${walk.seen} of ${counted} counted cards met, ${walk.outOfOrder} out of order`);
  console.log(`click -> cards drawn: ${stats(drawn)}`);
  console.log(`main-thread time over it (includes the waits): ${stats(cpu)}`);
} finally {
  await browser.close();
  await host.stop();
  rmSync(home, { recursive: true, force: true });
}

// Headless Chromium as every browser-mode benchmark starts it: Debian's
// browser (or CHROMIUM_BIN), with nothing of its own on the network or the
// GPU, so that the figures are the page's and runs compare with each other.
import { chromium } from 'playwright-core';

export function launchBenchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_BIN ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

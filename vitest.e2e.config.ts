import { defineConfig } from 'vitest/config';
import { aliases } from './vite.config';

// End-to-end: headless Debian Chromium (playwright-core) against the real host
// in browser mode, each test file with its own temporary home.
export default defineConfig({
  resolve: { alias: aliases },
  test: {
    include: ['e2e/**/*.test.ts'],
    environment: 'node',
    testTimeout: 120_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    // A page on a shared, loaded machine can take seconds to redraw after a
    // click; a poll that gives up after the default second fails for that alone.
    expect: { poll: { timeout: 10_000 } },
  },
});

import { defineConfig } from 'vitest/config';
import { aliases } from './vite.config';

// Tests that talk to the real host (browser mode, real SQLite) on a temporary
// home folder. Needs the built executable (VANTREL_BIN or build/src/vantrel).
export default defineConfig({
  resolve: { alias: aliases },
  test: {
    include: ['bridge/**/*.host.test.ts', 'store/**/*.host.test.ts', 'ui/**/*.host.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});

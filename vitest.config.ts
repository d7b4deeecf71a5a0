import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { aliases } from './vite.config';

// Unit tests: pure logic and components, no host process.
export default defineConfig({
  plugins: [react()],
  resolve: { alias: aliases },
  test: {
    include: ['bridge/**/*.test.{ts,tsx}', 'store/**/*.test.{ts,tsx}', 'ui/**/*.test.{ts,tsx}'],
    exclude: ['**/*.host.test.{ts,tsx}', '**/node_modules/**'],
    environment: 'jsdom',
  },
});

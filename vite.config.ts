import { fileURLToPath, URL } from 'node:url';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

const here = (p: string) => fileURLToPath(new URL(p, import.meta.url));

export const aliases = {
  '@bridge': here('./bridge'),
  '@store': here('./store'),
  '@common': here('./ui/common'),
  '@main': here('./ui/main'),
  '@editor': here('./ui/editor'),
  '@settings': here('./ui/settings'),
};

// Two entry documents: the main window (/index.html) and the editor window
// (/editor/index.html). The output is embedded into the host executable.
export default defineConfig({
  root: here('./ui'),
  base: '/',
  plugins: [react(), tailwindcss()],
  resolve: { alias: aliases },
  build: {
    outDir: here('./dist'),
    emptyOutDir: true,
    target: ['chrome111', 'safari16.4'],
    chunkSizeWarningLimit: 4096,
    rollupOptions: {
      input: {
        main: here('./ui/index.html'),
        editor: here('./ui/editor/index.html'),
      },
    },
  },
  server: { fs: { allow: [here('.')] } },
});

import { cpSync } from 'node:fs';
import { fileURLToPath, URL } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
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

// The whiteboard's fonts ship with the program (it would fetch them from a
// network otherwise); the page points the whiteboard at this copy.
function whiteboardFonts(): Plugin {
  return {
    name: 'vantrel-whiteboard-fonts',
    apply: 'build',
    writeBundle() {
      cpSync(here('./node_modules/@excalidraw/excalidraw/dist/prod/fonts'), here('./dist/excalidraw-assets/fonts'), {
        recursive: true,
      });
    },
  };
}

// Two entry documents: the main window (/index.html) and the editor window
// (/editor/index.html). The output is embedded into the host executable.
export default defineConfig({
  root: here('./ui'),
  base: '/',
  plugins: [react(), tailwindcss(), whiteboardFonts()],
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
      output: {
        // The whiteboard's font-subsetting worker must be a chunk of its own,
        // or it pulls in the page's entry and never answers.
        codeSplitting: { groups: [{ name: 'whiteboard-subset', test: /subset-(shared|worker)\.chunk/ }] },
      },
    },
  },
  server: { fs: { allow: [here('.')] } },
});

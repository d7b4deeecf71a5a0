// A home folder for one benchmark run: empty Documents, or a storage folder
// holding the generated database of `leafs` leafs (bench/data/generate.mjs).
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { makeHome } from '../../e2e/support/startHost.mjs';

const generator = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../data/generate.mjs');

/** Returns the new home folder; `leafs` 0 leaves it empty (first run, sample data). */
export function benchHome(leafs, { quiet = false } = {}) {
  const home = makeHome('vantrel-bench-');
  if (leafs > 0) {
    const storage = path.join(home, 'Documents', 'Vantrels');
    mkdirSync(storage, { recursive: true });
    const gen = spawnSync(process.execPath, [generator, storage, '--leafs', String(leafs)], { stdio: quiet ? 'ignore' : 'inherit' });
    if (gen.status !== 0) throw new Error('benchmark data generation failed');
  }
  return home;
}

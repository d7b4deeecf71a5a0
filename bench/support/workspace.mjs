// A home folder for one benchmark run: empty Documents, or a storage folder
// holding the generated database of `leafs` leafs (bench/data/generate.mjs).
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { makeHome } from '../../e2e/support/startHost.mjs';

const generator = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../data/generate.mjs');

/** The storage folder (database, backups) of a home folder made by `benchHome`. */
export function benchStorage(home) {
  return path.join(home, 'Documents', 'Vantrels');
}

/** Returns the new home folder; `leafs` 0 leaves it empty (first run, sample data). */
export function benchHome(leafs, { quiet = false } = {}) {
  const home = makeHome('vantrel-bench-');
  if (leafs > 0) {
    const storage = benchStorage(home);
    mkdirSync(storage, { recursive: true });
    // Quiet runs keep the generator's errors for the failure message.
    const gen = spawnSync(process.execPath, [generator, storage, '--leafs', String(leafs)], {
      stdio: quiet ? ['ignore', 'ignore', 'pipe'] : 'inherit',
      encoding: 'utf8',
    });
    if (gen.status !== 0) throw new Error(`benchmark data generation failed${gen.stderr ? `: ${gen.stderr}` : ''}`);
  }
  return home;
}

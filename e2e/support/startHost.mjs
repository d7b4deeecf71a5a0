// Starts the host in browser mode and waits for the address it prints. Shared
// by the end-to-end tests (through host.ts) and the benchmarks under bench/,
// so both run the host the same way: a home folder of their own, a clean
// environment, and the "running at" line as the only sign of readiness.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const READY = /Vantrel is running at (http:\/\/127\.0\.0\.1:\d+\/\?token=[A-Za-z0-9_-]+)/;

export function hostBinary() {
  return process.env.VANTREL_BIN ?? path.resolve(here, '../../build/src/vantrel');
}

/** A fresh temporary home with an empty Documents folder in it. */
export function makeHome(prefix = 'vantrel-home-') {
  const home = mkdtempSync(path.join(tmpdir(), prefix));
  mkdirSync(path.join(home, 'Documents'), { recursive: true });
  return home;
}

export async function startBrowserHost(options = {}) {
  const ownHome = !options.home;
  const home = options.home ?? makeHome();
  const documents = path.join(home, 'Documents');
  mkdirSync(documents, { recursive: true });
  const child = spawn(options.bin ?? hostBinary(), ['--browser', '--no-open', ...(options.args ?? [])], {
    env: {
      PATH: process.env.PATH ?? '/usr/bin:/bin',
      HOME: home,
      XDG_CONFIG_HOME: path.join(home, '.config'),
      XDG_DOCUMENTS_DIR: documents,
      LANG: 'C.UTF-8',
      ...options.env,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  const collect = (d) => {
    out += d.toString();
    options.onOutput?.(d.toString());
  };
  child.stdout.on('data', collect);
  child.stderr.on('data', collect);

  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('host did not start:\n' + out)), options.timeoutMs ?? 20_000);
    const check = () => {
      const m = READY.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    };
    child.stdout.on('data', check);
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`host exited with ${code}:\n${out}`));
    });
  });
  const parsed = new URL(url);
  return {
    child,
    pid: child.pid,
    url,
    origin: parsed.origin,
    token: parsed.searchParams.get('token'),
    home,
    documents,
    output: () => out,
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) {
        const exited = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await exited;
      }
      if (ownHome && !options.keepHome) rmSync(home, { recursive: true, force: true });
    },
    // Ends the process as a crash or power cut would; the home stays.
    crash: async () => {
      if (child.exitCode !== null || child.signalCode !== null) return;
      const exited = new Promise((r) => child.once('exit', r));
      child.kill('SIGKILL');
      await exited;
    },
  };
}

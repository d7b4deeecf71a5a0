// Starts the real host in browser mode on a temporary home folder, for tests
// that need the real command router and real SQLite.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createHttpTransport, type Transport } from '../../ui/common/host';

export interface RunningHost {
  url: string; // http://127.0.0.1:PORT/?token=TOKEN
  origin: string; // http://127.0.0.1:PORT
  token: string;
  home: string;
  documents: string;
  output: () => string; // everything the host printed so far
  transport: (label?: string) => Transport;
  stop: () => Promise<void>;
  /** Kills the process with SIGKILL, as a crash or power cut would end it; the home stays. */
  crash: () => Promise<void>;
}

export function hostBinary(): string {
  return process.env.VANTREL_BIN ?? path.resolve(__dirname, '../../build/src/vantrel');
}

export interface StartOptions {
  home?: string; // reuse a home (restart scenarios); a fresh one otherwise
  env?: Record<string, string>;
}

export async function startHost(options: StartOptions = {}): Promise<RunningHost> {
  const home = options.home ?? mkdtempSync(path.join(tmpdir(), 'vantrel-home-'));
  const documents = path.join(home, 'Documents');
  mkdirSync(documents, { recursive: true });
  const child: ChildProcess = spawn(hostBinary(), ['--browser', '--no-open'], {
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
  child.stdout!.on('data', (d) => (out += d.toString()));
  child.stderr!.on('data', (d) => (out += d.toString()));

  const url = await new Promise<string>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('host did not start:\n' + out)), 20_000);
    const check = () => {
      const m = /Vantrel is running at (http:\/\/127\.0\.0\.1:\d+\/\?token=[A-Za-z0-9_-]+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    };
    child.stdout!.on('data', check);
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`host exited with ${code}:\n${out}`));
    });
  });
  const parsed = new URL(url);
  const token = parsed.searchParams.get('token')!;
  return {
    url,
    origin: parsed.origin,
    token,
    home,
    documents,
    output: () => out,
    transport: (label = 'main') => createHttpTransport(parsed.origin, token, () => label),
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) {
        const exited = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await exited;
      }
      if (!options.home) rmSync(home, { recursive: true, force: true });
    },
    crash: async () => {
      if (child.exitCode !== null || child.signalCode !== null) return;
      const exited = new Promise((r) => child.once('exit', r));
      child.kill('SIGKILL');
      await exited;
    },
  };
}

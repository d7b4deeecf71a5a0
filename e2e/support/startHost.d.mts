// Types of startHost.mjs for the TypeScript tests.
import type { ChildProcess } from 'node:child_process';

export interface BrowserHostOptions {
  /** Reuse a home (restart scenarios, prepared data); a fresh one otherwise, removed on stop. */
  home?: string;
  keepHome?: boolean;
  env?: Record<string, string>;
  bin?: string;
  args?: string[];
  timeoutMs?: number;
  onOutput?: (text: string) => void;
}

export interface BrowserHost {
  child: ChildProcess;
  pid: number; // the host process (fault tests set its resource limits)
  url: string; // http://127.0.0.1:PORT/?token=TOKEN
  origin: string; // http://127.0.0.1:PORT
  token: string;
  home: string;
  documents: string;
  output: () => string; // everything the host printed so far
  stop: () => Promise<void>;
  /** Kills the process with SIGKILL, as a crash or power cut would end it; the home stays. */
  crash: () => Promise<void>;
}

export function hostBinary(): string;
export function makeHome(prefix?: string): string;
export function startBrowserHost(options?: BrowserHostOptions): Promise<BrowserHost>;

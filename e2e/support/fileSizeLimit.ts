// A full disk without root: the host's file size limit (RLIMIT_FSIZE) is
// lowered while it runs, so every write past that size fails (EFBIG; the
// host ignores SIGXFSZ) the way writes fail on a disk with no room left.
// Any user may lower the limit of a process of their own and raise it again
// up to the unchanged hard limit.
import { execFileSync } from 'node:child_process';

/** True when `prlimit` is there to change a running process's limits. */
export function canLimitFileSize(): boolean {
  try {
    execFileSync('prlimit', ['--pid', String(process.pid), '--fsize'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

/** Files of process `pid` may grow to `bytes` from now on; null lifts the limit. */
export function limitFileSize(pid: number, bytes: number | null): void {
  execFileSync('prlimit', ['--pid', String(pid), `--fsize=${bytes ?? 'unlimited'}:`], { stdio: 'inherit' });
}

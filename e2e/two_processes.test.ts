// Two Vantrel processes on one database, as when the user starts the app
// twice: SQLite's locking serialises their writes, a write that meets a lock
// waits for it, and one refused after the wait is reported, never taken for
// done, and goes through when tried again.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startHost, type RunningHost } from './support/host';

let home: string;
let first: RunningHost;
let second: RunningHost;
let db: string;

const SCHEMA = 'CREATE TABLE IF NOT EXISTS leafs (id TEXT PRIMARY KEY, writer TEXT NOT NULL, n INTEGER NOT NULL)';

// Another program holding the database's write lock for `ms` milliseconds.
function holdWriteLock(file: string, ms: number): Promise<void> {
  return new Promise((resolve, reject) => {
    const child = spawn('sqlite3', [file], { stdio: ['pipe', 'ignore', 'inherit'] });
    child.on('error', reject);
    child.on('exit', () => resolve());
    child.stdin.write('BEGIN EXCLUSIVE;\n');
    child.stdin.write(`SELECT 1;\n.shell sleep ${ms / 1000}\nCOMMIT;\n`);
    child.stdin.end();
  });
}

beforeAll(async () => {
  home = mkdtempSync(path.join(tmpdir(), 'vantrel-two-'));
  first = await startHost({ home });
  second = await startHost({ home });
  db = (await first.transport()('get_database_path', { storageLocation: null })) as string;
  for (const host of [first, second]) {
    await host.transport()('sql.load', { db: `sqlite:${db}` });
    await host.transport()('sql.execute', { db: `sqlite:${db}`, query: SCHEMA });
  }
});

afterAll(async () => {
  await first?.stop();
  await second?.stop();
  rmSync(home, { recursive: true, force: true });
});

describe('two processes on one database', () => {
  it('serialises writes from both without losing one', async () => {
    const write = (host: RunningHost, writer: string, n: number) =>
      host.transport()('sql.execute', {
        db: `sqlite:${db}`,
        query: 'INSERT INTO leafs (id, writer, n) VALUES (?, ?, ?)',
        values: [`${writer}-${n}`, writer, n],
      });
    const runs = (host: RunningHost, writer: string) =>
      Promise.all(Array.from({ length: 100 }, (_, n) => write(host, writer, n)));
    await Promise.all([runs(first, 'first'), runs(second, 'second')]);

    const counts = await second.transport()('sql.select', {
      db: `sqlite:${db}`,
      query: 'SELECT writer, count(*) AS n FROM leafs GROUP BY writer ORDER BY writer',
    });
    expect(counts).toEqual([
      { writer: 'first', n: 100 },
      { writer: 'second', n: 100 },
    ]);
    const check = await first.transport()('sql.select', { db: `sqlite:${db}`, query: 'PRAGMA integrity_check' });
    expect(check).toEqual([{ integrity_check: 'ok' }]);
  });

  it('waits out a short lock and reports a long one, then writes on retry', async () => {
    const insert = (id: string) =>
      first.transport()('sql.execute', {
        db: `sqlite:${db}`,
        query: 'INSERT INTO leafs (id, writer, n) VALUES (?, ?, ?)',
        values: [id, 'locked', 0],
      });
    const count = async (id: string) =>
      (
        (await second.transport()('sql.select', {
          db: `sqlite:${db}`,
          query: 'SELECT count(*) AS n FROM leafs WHERE id = ?',
          values: [id],
        })) as { n: number }[]
      )[0].n;

    // Shorter than the wait: the write goes through once the lock is gone.
    const short = holdWriteLock(db, 1000);
    await new Promise((r) => setTimeout(r, 200));
    await insert('after-short-lock');
    await short;
    expect(await count('after-short-lock')).toBe(1);

    // Longer than the wait: the write is refused with the reason, not lost
    // silently, and the same write succeeds when tried again.
    const long = holdWriteLock(db, 8000);
    await new Promise((r) => setTimeout(r, 200));
    await expect(insert('after-long-lock')).rejects.toMatch(/locked|busy/);
    await long;
    expect(await count('after-long-lock')).toBe(0);
    await insert('after-long-lock');
    expect(await count('after-long-lock')).toBe(1);
  });
});

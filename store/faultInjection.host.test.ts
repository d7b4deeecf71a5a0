// Faults from outside against the real host and the store's writes: the host
// killed (-9) at random points of a save loop, of a leaf creation loop, and
// inside the one batch of a full restore and of a branch import,
// the database locked by another program, a read-only storage folder and a
// full disk (a small disk of its own where the tests may mount, and stand-ins
// that need no root: the host's file size limit for the full disk, folder
// permissions for the read-only folder). After each: the database is intact, every write that was
// reported done is there, and nothing is half-written (a leaf without its
// tag links or its comment). A refused write is reported, never taken for done.
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { startHost, type RunningHost } from '../e2e/support/host';
import { canLimitFileSize, limitFileSize } from '../e2e/support/fileSizeLimit';
import type { WholeLeaf, Tag } from './records';
import { storeOn } from './testing/realHost';
import { recordOf } from './testing/wholeLeaf';

// Short here; a longer run sets VANTREL_FAULT_KILLS (scripts/faults.sh).
const KILLS = Number(process.env.VANTREL_FAULT_KILLS ?? 4);
const SEED = Number(process.env.VANTREL_FAULT_SEED ?? Date.now() % 100000);
// Each kill restarts the host: a few seconds on a busy machine.
const KILL_LOOP_MS = 30_000 + KILLS * 8_000;

/** A small deterministic generator, so a failing run can be repeated with its seed. */
function random(seed: number): () => number {
  let s = seed >>> 0 || 1;
  return () => {
    s ^= s << 13;
    s ^= s >>> 17;
    s ^= s << 5;
    return (s >>> 0) / 4294967296;
  };
}

type Store = typeof import('./index') & typeof import('./exchange/index');

/** The store modules (with the exchange file writes), fresh, wired to this host. */
async function storeFor(host: RunningHost): Promise<Store> {
  const store = await storeOn(host);
  return { ...store, ...(await import('./exchange/index')) };
}

const TAGS: Tag[] = [1, 2, 3, 4, 5].map((n) => ({ id: `tag-${n}`, name: `tag ${n}` }));

function leaf(id: string, title: string, tags: Tag[], extra: Partial<WholeLeaf> = {}): WholeLeaf {
  const at = new Date('2025-03-01T08:00:00.000Z');
  return {
    id,
    title,
    notes: JSON.stringify({ root: { children: [{ type: 'paragraph', children: [{ type: 'text', text: title }] }], type: 'root' } }),
    createdAt: at,
    updatedAt: at,
    status: 'none',
    typeId: 'type-1',
    tags,
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    comments: [],
    ...extra,
  };
}

const tagsOf = (n: number) => TAGS.filter((_, i) => (n >> i) & 1);
const ids = (tags: Tag[]) => tags.map((t) => t.id).sort();

interface Home {
  home: string;
  folder: string;
}

function newHome(): Home {
  const home = mkdtempSync(path.join(tmpdir(), 'vantrel-faults-'));
  return { home, folder: path.join(home, 'storage') };
}

async function openStore(home: Home): Promise<{ host: RunningHost; store: Store }> {
  const host = await startHost({ home: home.home });
  const store = await storeFor(host);
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
  await store.initDatabase(home.folder);
  return { host, store };
}

async function integrity(store: Store): Promise<unknown> {
  const db = await store.getDatabase();
  return db.select('PRAGMA integrity_check');
}

/** Starts the host again on the folder a killed one left, and finds the database intact. */
async function reopenIntact(home: Home): Promise<{ host: RunningHost; store: Store }> {
  const opened = await openStore(home);
  expect(await integrity(opened.store)).toEqual([{ integrity_check: 'ok' }]);
  return opened;
}

/** One branch, the tags, and leaf `item-1` "first" with tags 1 and 2. */
async function seedOneLeaf(store: Store): Promise<void> {
  await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
  for (const tag of TAGS) await store.createTag(tag);
  await store.createItem('client-1', leaf('item-1', 'first', tagsOf(3)));
}

/** Runs `step(i)` for i = 1, 2, ... until it fails; resolves with the last i that was reported done. */
function loop(step: (i: number) => Promise<void>): { done: () => number; ended: Promise<void> } {
  let done = 0;
  const ended = (async () => {
    for (let i = 1; ; i++) {
      try {
        await step(i);
      } catch {
        return;
      }
      done = i;
    }
  })();
  return { done: () => done, ended };
}

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** Kills the host `after` ms into a write loop; resolves with how many writes were reported done and the host started again. */
async function crashDuring(
  home: Home,
  host: RunningHost,
  writes: ReturnType<typeof loop>,
  after: number,
): Promise<{ reported: number; host: RunningHost; store: Store }> {
  await pause(after);
  await host.crash();
  await writes.ended;
  // A write whose answer came before the kill was committed first.
  const reported = writes.done();
  return { reported, ...(await reopenIntact(home)) };
}

/**
 * Saves `save` while a fault holds (`impose` .. `lift`): the save is refused
 * with `reason` and changes nothing; once lifted, the same save goes through
 * whole and the database is intact.
 */
async function refusedUntilLifted(
  store: Store,
  save: WholeLeaf,
  reason: RegExp,
  fault: { name: string; impose: () => unknown; lift: () => unknown },
): Promise<void> {
  const before = await store.getItem(save.id);
  await fault.impose();
  let refused: string;
  try {
    refused = await store.updateItemWithNotes(recordOf(save)).then(() => 'done', (e: unknown) => String(e));
    console.info(`${fault.name}: ${refused}`);
  } finally {
    await fault.lift();
  }
  expect(refused).toMatch(reason);
  const after = await store.getItem(save.id);
  expect([after!.title, ids(after!.tags)], 'the refused save changed nothing').toEqual([before!.title, ids(before!.tags)]);
  await store.updateItemWithNotes(recordOf(save));
  const stored = await store.getItem(save.id);
  expect([stored!.title, ids(stored!.tags)]).toEqual([save.title, ids(save.tags)]);
  expect(await integrity(store)).toEqual([{ integrity_check: 'ok' }]);
}

describe(`the host killed at random points (seed ${SEED}, ${KILLS} kills each)`, () => {
  const next = random(SEED);

  it('of a save loop loses no reported save and leaves no leaf without its tags', async () => {
    const home = newHome();
    let { host, store } = await openStore(home);
    let survived = 0;
    try {
      await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
      for (const tag of TAGS) await store.createTag(tag);
      await store.createItem('client-1', leaf('item-1', 'save 0', tagsOf(0)));
      let base = 0;
      for (let kill = 0; kill < KILLS; kill++) {
        const saves = loop((i) => store.updateItemWithNotes(recordOf(leaf('item-1', `save ${base + i}`, tagsOf(base + i)))));
        let reported: number;
        ({ reported, host, store } = await crashDuring(home, host, saves, 100 + next() * 400));
        const stored = await store.getItem('item-1');
        const n = Number(stored!.title.replace('save ', ''));
        // The save in flight at the kill may or may not have landed; every
        // one reported before it did.
        expect(n).toBeGreaterThanOrEqual(base + reported);
        expect(n).toBeLessThanOrEqual(base + reported + 1);
        expect(ids(stored!.tags), 'the tags of the same save').toEqual(ids(tagsOf(n)));
        expect(stored!.notes).toContain(`save ${n}`);
        if (reported > 0) survived++;
        base = n;
      }
      expect(survived, 'kills that landed after some saves were done').toBeGreaterThan(0);
      console.info(`save loop: ${KILLS} kills, ${survived} after reported saves, nothing lost`);
    } finally {
      await host.stop();
      rmSync(home.home, { recursive: true, force: true });
    }
  }, KILL_LOOP_MS);

  it('of a leaf creation loop loses no reported leaf and leaves none half-made', async () => {
    const home = newHome();
    let { host, store } = await openStore(home);
    try {
      await store.createClient({ id: 'client-1', name: 'Work', leafs: [] });
      for (const tag of TAGS) await store.createTag(tag);
      let made = 0;
      let reportedTotal = 0;
      for (let kill = 0; kill < KILLS; kill++) {
        const from = made;
        const comment = (n: number) => ({ id: `comment-${n}`, text: `about ${n}`, timestamp: new Date('2025-03-02T00:00:00.000Z') });
        const creations = loop((i) =>
          store.createItem('client-1', leaf(`item-${from + i}`, `leaf ${from + i}`, tagsOf(from + i), { comments: [comment(from + i)] })),
        );
        let reported: number;
        ({ reported, host, store } = await crashDuring(home, host, creations, 100 + next() * 400));
        const leafs = await store.getItemsForClient('client-1');
        const numbers = leafs.map((l) => Number(l.id.replace('item-', ''))).sort((a, b) => a - b);
        for (let n = 1; n <= from + reported; n++) expect(numbers, `reported leaf ${n}`).toContain(n);
        expect(numbers.length - (from + reported), 'at most the one in flight besides').toBeLessThanOrEqual(1);
        for (const l of leafs) {
          const n = Number(l.id.replace('item-', ''));
          const whole = await store.getItem(l.id);
          expect(ids(whole!.tags), `tags of leaf ${n}`).toEqual(ids(tagsOf(n)));
          expect((await store.getComments(l.id)).map((c) => c.id), `comment of leaf ${n}`).toEqual([`comment-${n}`]);
        }
        reportedTotal += reported;
        made = numbers.length;
      }
      console.info(`creation loop: ${KILLS} kills, ${reportedTotal} reported leafs, all present and whole`);
    } finally {
      await host.stop();
      rmSync(home.home, { recursive: true, force: true });
    }
  }, KILL_LOOP_MS);
});

describe(`the host killed inside an exchange file's one batch (seed ${SEED}, ${KILLS} kills each)`, () => {
  const next = random(SEED + 1);
  const comment = (id: string) => ({ id: `comment-${id}`, text: 'c', timestamp: new Date('2025-03-02T00:00:00.000Z') });
  const branchOf = (id: string, leafs: number) => ({
    id,
    name: `Branch ${id}`,
    leafs: Array.from({ length: leafs }, (_, i) =>
      leaf(`item-${id}-${i}`, `leaf ${i} of ${id}`, tagsOf(i % 32), { comments: [comment(`${id}-${i}`)] }),
    ),
  });

  /**
   * Starts `write`, kills the host a random moment (up to `within` ms) after
   * its batch began writing the file: a short span lands inside the batch, a
   * long one anywhere, also after the commit.
   */
  async function killInside(home: Home, host: RunningHost, within: number, write: () => Promise<unknown>): Promise<boolean> {
    let finished = false;
    const running = write().then(
      () => (finished = true),
      () => undefined,
    );
    const journal = path.join(home.folder, 'vantrel.db-journal');
    const started = Date.now();
    while (!existsSync(journal) && !finished && Date.now() - started < 20_000) await pause(2);
    await pause(next() * within);
    const finishedBeforeKill = finished;
    await host.crash();
    await running;
    return finishedBeforeKill;
  }

  /** Every leaf of the branch is there with its tags and comment, or the branch is not there at all. */
  async function wholeOrAbsent(store: Store, branchId: string, leafs: number): Promise<'whole' | 'absent'> {
    const stored = await store.getItemsForClient(branchId);
    if (stored.length === 0) {
      expect((await store.getAllClients()).some((b) => b.id === branchId), `branch ${branchId} without its leafs`).toBe(false);
      return 'absent';
    }
    expect(stored.length, `leafs of ${branchId}`).toBe(leafs);
    for (const l of stored) {
      const i = Number(l.id.split('-').pop());
      expect(ids(l.tags), `tags of ${l.id}`).toEqual(ids(tagsOf(i % 32)));
    }
    return 'whole';
  }

  it('of a full restore leaves the old data or the whole backup', async () => {
    const home = newHome();
    let { host, store } = await openStore(home);
    const outcomes: string[] = [];
    try {
      const oldData = async () => {
        await store.createClient({ id: 'client-old', name: 'Old', leafs: [] });
        await store.createTag(TAGS[0]);
        await store.createItem('client-old', leaf('item-old', 'old', [TAGS[0]]));
      };
      await oldData();
      const backup = {
        config: { leafTypes: [], darkMode: false, defaultLeafType: null, branchOrder: [] },
        branches: ['b1', 'b2', 'b3'].map((id) => branchOf(id, 300)),
        tags: TAGS,
        templates: [{ id: 'tpl-1', name: 'T', content: '{}' }],
      };
      for (let kill = 0; kill < KILLS; kill++) {
        const done = await killInside(home, host, kill % 2 ? 1500 : 60, () => store.restoreDatabase(backup));
        ({ host, store } = await reopenIntact(home));
        const restored = await Promise.all(['b1', 'b2', 'b3'].map((id) => wholeOrAbsent(store, id, 300)));
        const old = await store.getItem('item-old');
        if (restored.every((r) => r === 'whole')) {
          expect(old, 'the old data is gone with a restore').toBeNull();
          outcomes.push('restored');
        } else {
          expect(restored, 'all or nothing').toEqual(['absent', 'absent', 'absent']);
          expect(done, 'a restore reported done is there').toBe(false);
          expect(ids(old!.tags)).toEqual([TAGS[0].id]);
          outcomes.push('as before');
          continue;
        }
        // Start the next round from the old data again.
        await store.clearAllData();
        await oldData();
      }
      console.info(`full restore: ${KILLS} kills, outcomes ${outcomes.join(', ')}, nothing half-written`);
    } finally {
      await host.stop();
      rmSync(home.home, { recursive: true, force: true });
    }
  }, KILL_LOOP_MS);

  it('of a branch import leaves no branch without its leafs', async () => {
    const home = newHome();
    let { host, store } = await openStore(home);
    const outcomes: string[] = [];
    try {
      for (const tag of TAGS) await store.createTag(tag);
      for (let kill = 0; kill < KILLS; kill++) {
        const file = { branch: branchOf(`imp${kill}`, 600), tags: TAGS, leafTypes: [] };
        const done = await killInside(home, host, kill % 2 ? 1500 : 60, () => store.importBranchFile(file, []));
        ({ host, store } = await reopenIntact(home));
        // The import gives the branch a new id; find it by name.
        const found = (await store.getAllClients()).filter((b) => b.name === file.branch.name);
        expect(found.length).toBeLessThanOrEqual(1);
        if (found.length === 1) {
          expect(found[0].leafs.length, 'every leaf of the imported branch').toBe(600);
          for (const l of found[0].leafs) {
            const whole = await store.getItem(l.id);
            expect(whole!.tags.length, `tags of ${l.title}`).toBe(tagsOf(Number(l.title.split(' ')[1]) % 32).length);
          }
          outcomes.push('imported');
        } else {
          expect(done, 'an import reported done is there').toBe(false);
          outcomes.push('absent');
        }
      }
      console.info(`branch import: ${KILLS} kills, outcomes ${outcomes.join(', ')}, nothing half-written`);
    } finally {
      await host.stop();
      rmSync(home.home, { recursive: true, force: true });
    }
  }, KILL_LOOP_MS);
});

describe('another program holding the database', () => {
  it('makes a save fail with the reason after the busy wait; the same save then goes through', async () => {
    const home = newHome();
    const { host, store } = await openStore(home);
    try {
      await seedOneLeaf(store);
      const dbFile = path.join(home.folder, 'vantrel.db');
      let holder: ReturnType<typeof spawn>;
      await refusedUntilLifted(store, leaf('item-1', 'second', tagsOf(12)), /locked/, {
        name: 'database locked',
        impose: async () => {
          // The sqlite3 shell holds the write lock longer than the host waits.
          holder = spawn('sqlite3', [dbFile], { stdio: ['pipe', 'ignore', 'inherit'] });
          holder.stdin!.write('BEGIN EXCLUSIVE;\nSELECT 1;\n');
          await pause(300);
        },
        lift: async () => {
          holder.stdin!.end('COMMIT;\n');
          await new Promise((r) => holder.once('exit', r));
        },
      });
    } finally {
      await host.stop();
      rmSync(home.home, { recursive: true, force: true });
    }
  });
});

// Only root may mount here; a user's machine or CI without it skips these.
function canMount(): boolean {
  if (process.getuid?.() !== 0) return false;
  const probe = mkdtempSync(path.join(tmpdir(), 'vantrel-mount-'));
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=64k', 'tmpfs', probe], { stdio: 'ignore' });
    execFileSync('umount', [probe], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  } finally {
    rmSync(probe, { recursive: true, force: true });
  }
}

describe.skipIf(!canMount())('a storage folder that refuses writes', () => {
  let home: Home;
  let host: RunningHost;
  let store: Store;
  let mounted = false;

  beforeAll(async () => {
    home = newHome();
    mkdirSync(home.folder, { recursive: true });
    // A small disk of its own for the storage folder.
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=8m', 'tmpfs', home.folder]);
    mounted = true;
    ({ host, store } = await openStore(home));
    await seedOneLeaf(store);
  });

  afterAll(async () => {
    await host?.stop();
    if (mounted) execFileSync('umount', ['-l', home.folder]);
    rmSync(home.home, { recursive: true, force: true });
  });

  it('when the disk is full: the save fails with the reason, nothing changes, and it goes through once there is room', async () => {
    const filler = path.join(home.folder, 'filler');
    const big = leaf('item-1', 'second', tagsOf(12), { notes: JSON.stringify({ text: 'x'.repeat(600_000) }) });
    await refusedUntilLifted(store, big, /database or disk is full/, {
      name: 'full disk',
      impose: () => {
        try {
          writeFileSync(filler, Buffer.alloc(16 << 20));
        } catch {
          // ENOSPC: the disk is full now, as wanted.
        }
      },
      lift: () => rmSync(filler),
    });
  });

  it('when the folder is read-only: the save fails with the reason, nothing changes, and it goes through once writable', async () => {
    await refusedUntilLifted(store, leaf('item-1', 'third', tagsOf(5)), /attempt to write a readonly database/, {
      name: 'read-only folder',
      impose: async () => {
        await store.closeDatabase();
        execFileSync('mount', ['-o', 'remount,ro', home.folder]);
      },
      lift: async () => {
        await store.closeDatabase();
        execFileSync('mount', ['-o', 'remount,rw', home.folder]);
      },
    });
  });
});

// The same faults where nothing may be mounted (CI without root).
describe('a storage folder that refuses writes, without root', () => {
  let home: Home;
  let host: RunningHost;
  let store: Store;

  beforeAll(async () => {
    home = newHome();
    ({ host, store } = await openStore(home));
    await seedOneLeaf(store);
  });

  afterAll(async () => {
    await host?.stop();
    rmSync(home.home, { recursive: true, force: true });
  });

  it.skipIf(!canLimitFileSize())(
    'when no file may grow (the host over its file size limit): the save fails with the reason, nothing changes, and it goes through once lifted',
    async () => {
      const dbFile = path.join(home.folder, 'vantrel.db');
      const big = leaf('item-1', 'second', tagsOf(12), { notes: JSON.stringify({ text: 'x'.repeat(600_000) }) });
      // Refused when the batch is written out at its commit.
      await refusedUntilLifted(store, big, /nothing was written: (disk I\/O error|database or disk is full)/, {
        name: 'file size limit',
        // The database may not grow; its journal gets as much room.
        impose: () => limitFileSize(host.pid, statSync(dbFile).size),
        lift: () => limitFileSize(host.pid, null),
      });
    },
  );

  // Permissions bind every process but root's: as root the mounted disk above stands in.
  it.skipIf(process.getuid?.() === 0)(
    'when the folder and file are read-only to the host (not root): the save fails with the reason, nothing changes, and it goes through once writable',
    async () => {
      const dbFile = path.join(home.folder, 'vantrel.db');
      await refusedUntilLifted(store, leaf('item-1', 'third', tagsOf(5)), /attempt to write a readonly database/, {
        name: 'read-only folder (permissions)',
        impose: async () => {
          await store.closeDatabase();
          chmodSync(dbFile, 0o444);
          chmodSync(home.folder, 0o555);
        },
        lift: async () => {
          await store.closeDatabase();
          chmodSync(home.folder, 0o755);
          chmodSync(dbFile, 0o644);
        },
      });
    },
  );
});

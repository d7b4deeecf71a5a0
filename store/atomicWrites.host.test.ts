// Writes of several statements are all or nothing: a failure part way, or the
// host killed part way, leaves the database exactly as it was before.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { startHost } from '../e2e/support/host';
import type { WholeLeaf } from './records';
import { recordOf } from './testing/wholeLeaf';
import { TABLE_NAMES } from './schema';
import { withRealHost } from './testing/realHost';

const real = withRealHost();
let store: Awaited<ReturnType<typeof real.freshStore>>;

beforeAll(async () => {
  store = await real.freshStore();
  vi.spyOn(console, 'log').mockImplementation(() => {});
  await store.initDatabase(real.newStorageFolder());
});

beforeEach(async () => {
  await store.clearAllData();
});

function leaf(overrides: Partial<WholeLeaf> = {}): WholeLeaf {
  const at = new Date('2024-05-01T09:30:00.000Z');
  return {
    id: 'item-1',
    title: 'Report',
    notes: '{"root":{"children":[],"type":"root","version":1}}',
    createdAt: at,
    updatedAt: at,
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    comments: [],
    ...overrides,
  };
}

/** Every row of every table, in a fixed order: equal texts mean equal databases. */
async function snapshot(): Promise<string> {
  const db = await store.getDatabase();
  const tables: Record<string, unknown[]> = {};
  for (const table of TABLE_NAMES) tables[table] = await db.select(`SELECT * FROM ${table} ORDER BY 1, 2`);
  return JSON.stringify(tables);
}

const one = { id: 'tag-1', name: 'one' };
const two = { id: 'tag-2', name: 'two' };
const missing = { id: 'tag-missing', name: 'never created' };

describe('a write whose third statement fails changes nothing', () => {
  beforeEach(async () => {
    await store.createClient({ id: 'client-1', name: 'Acme', leafs: [] });
    await store.createTag(one);
    await store.createTag(two);
    await store.createItem('client-1', leaf({ tags: [one, two] }));
  });

  const comment = { id: 'comment-1', text: 'a', timestamp: new Date('2024-05-02T00:00:00.000Z') };
  it.each([
    // row, link to one, link to a tag that does not exist
    ['createItem', null, () => store.createItem('client-1', leaf({ id: 'item-2', tags: [one, missing] }))],
    // row, deletion of the links, link to a tag that does not exist
    ['updateItem', null, () => store.updateItem(recordOf(leaf({ title: 'Renamed', notes: '', tags: [missing, one] })))],
    // row, link, comment whose id is taken
    [
      'createItem with a comment',
      () => store.addComment('item-1', comment),
      () => store.createItem('client-1', leaf({ id: 'item-3', tags: [two], comments: [comment] })),
    ],
  ])('%s', async (_name, prepare, write) => {
    await prepare?.();
    const before = await snapshot();
    await expect(write()).rejects.toMatch(/^Statement 3 of \d+ failed, nothing was written: /);
    expect(await snapshot()).toBe(before);
    expect((await store.getItem('item-1'))?.tags).toEqual([one, two]);
  });
});

describe('a host killed during a large batch', () => {
  it('leaves the database as it was before the batch, and intact', async () => {
    const home = mkdtempSync(path.join(tmpdir(), 'vantrel-crash-'));
    const folder = path.join(home, 'storage');
    let first = await startHost({ home });
    try {
      const call = first.transport('main');
      const dbPath = (await call('get_database_path', { storageLocation: folder })) as string;
      const db = 'sqlite:' + dbPath;
      await call('sql.load', { db });
      await call('sql.execute', { db, query: store.SCHEMA_STATEMENTS, values: [] });
      await call('sql.execute', { db, query: "INSERT INTO clients (id, name) VALUES ('client-1', 'Before')", values: [] });

      // Big enough that it takes seconds: the kill lands inside it, after
      // SQLite has begun spilling changed pages into the database file.
      const statements = [
        { query: 'INSERT INTO clients (id, name) VALUES (?, ?)', values: ['client-2', 'During'] },
        {
          query:
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 400000) INSERT INTO clients (id, name) SELECT 'client-big-' || x, printf('%.1000c', 'x') FROM n",
          values: [],
        },
      ];
      let answer = 'none yet';
      const answered = call('sql.batch', { db, statements }).then(
        () => (answer = 'committed'),
        (e: unknown) => (answer = 'failed: ' + String(e)),
      );
      const journal = dbPath + '-journal';
      const started = Date.now();
      while (!existsSync(journal) && Date.now() - started < 30_000) await new Promise((r) => setTimeout(r, 5));
      expect(existsSync(journal), 'the batch started writing').toBe(true);
      await new Promise((r) => setTimeout(r, 300));
      const beforeKill = answer;
      await first.crash();
      expect(beforeKill, 'killed before the batch ended').toBe('none yet');
      await answered;

      first = await startHost({ home });
      const again = first.transport('main');
      await again('sql.load', { db });
      expect(await again('sql.select', { db, query: 'PRAGMA integrity_check', values: [] })).toEqual([
        { integrity_check: 'ok' },
      ]);
      expect(await again('sql.select', { db, query: 'SELECT id, name FROM clients', values: [] })).toEqual([
        { id: 'client-1', name: 'Before' },
      ]);
    } finally {
      await first.stop();
      rmSync(home, { recursive: true, force: true });
    }
  });
});

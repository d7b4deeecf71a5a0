import { existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { SqlValue } from './connection';
import { rowsFromLists } from './rows';
import { withRealHost } from './testing/realHost';

const real = withRealHost();

afterEach(() => vi.restoreAllMocks());

interface ColumnInfo {
  name: string;
  notnull: number;
  dflt_value: string | null;
  pk: number;
}

// name, NOT NULL, default, position in the primary key
const COLUMNS: Record<string, [string, 0 | 1, string | null, number][]> = {
  clients: [
    ['id', 0, null, 1],
    ['name', 1, null, 0],
  ],
  items: [
    ['id', 0, null, 1],
    ['client_id', 1, null, 0],
    ['title', 1, null, 0],
    ['notes', 1, "''", 0],
    ['created_at', 1, null, 0],
    ['updated_at', 1, null, 0],
    ['status', 1, "'todo'", 0],
    ['type_id', 1, null, 0],
    ['follow_up_date', 0, null, 0],
    ['follow_up_contact', 1, "''", 0],
    ['priority', 1, "'none'", 0],
  ],
  comments: [
    ['id', 0, null, 1],
    ['item_id', 1, null, 0],
    ['text', 1, null, 0],
    ['timestamp', 1, null, 0],
  ],
  tags: [
    ['id', 0, null, 1],
    ['name', 1, null, 0],
  ],
  item_tags: [
    ['item_id', 1, null, 1],
    ['tag_id', 1, null, 2],
  ],
  templates: [
    ['id', 0, null, 1],
    ['name', 1, null, 0],
    ['content', 1, "''", 0],
  ],
  note_texts: [
    ['item_id', 0, null, 1],
    ['text', 1, null, 0],
  ],
  change_log: [
    ['kind', 1, null, 1],
    ['id', 1, null, 2],
    ['seq', 1, null, 0],
  ],
};

describe('schema', () => {
  it('creates the eight tables, ten indexes and the triggers once, and a reopen changes nothing', async () => {
    const store = await real.freshStore();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const folder = real.newStorageFolder();
    await store.initDatabase(folder);
    expect(existsSync(path.join(folder, 'vantrel.db'))).toBe(true);
    const db = await store.getDatabase();

    const master = () =>
      db.select<{ type: string; name: string; tbl_name: string; sql: string | null }>(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name",
      );
    const before = await master();
    expect(before.filter((r) => r.type === 'table').map((r) => r.name)).toEqual(
      [...store.TABLE_NAMES].sort(),
    );
    expect(before.filter((r) => r.type === 'index').map((r) => [r.name, r.tbl_name])).toEqual(
      [
        ['idx_change_log_seq', 'change_log'],
        ['idx_comments_item_id', 'comments'],
        ['idx_comments_item_time', 'comments'],
        ['idx_item_tags_item_id', 'item_tags'],
        ['idx_item_tags_tag_id', 'item_tags'],
        ['idx_items_client_id', 'items'],
        ['idx_items_client_updated', 'items'],
        ['idx_items_follow_up_date', 'items'],
        ['idx_items_status', 'items'],
        ['idx_items_type_id', 'items'],
      ],
    );
    for (const [table, columns] of Object.entries(COLUMNS)) {
      const info = await db.select<ColumnInfo & { type: string }>(`PRAGMA table_info(${table})`);
      expect(info.map((c) => [c.name, c.notnull, c.dflt_value, c.pk]), table).toEqual(columns);
      // The change counter is the one number the schema stores.
      expect(new Set(info.map((c) => c.type))).toEqual(new Set(table === 'change_log' ? ['TEXT', 'INTEGER'] : ['TEXT']));
    }
    const cascades = await db.select<{ table: string; from: string; on_delete: string }>(
      "SELECT m.name AS child, f.\"table\", f.\"from\", f.on_delete FROM sqlite_master m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table' ORDER BY m.name, f.\"from\"",
    );
    expect(cascades).toEqual([
      { child: 'comments', table: 'items', from: 'item_id', on_delete: 'CASCADE' },
      { child: 'item_tags', table: 'items', from: 'item_id', on_delete: 'CASCADE' },
      { child: 'item_tags', table: 'tags', from: 'tag_id', on_delete: 'CASCADE' },
      { child: 'items', table: 'clients', from: 'client_id', on_delete: 'CASCADE' },
      { child: 'note_texts', table: 'items', from: 'item_id', on_delete: 'CASCADE' },
    ]);
    expect(before.filter((r) => r.type === 'trigger').map((r) => [r.name, r.tbl_name])).toEqual([
      ['log_clients_delete', 'clients'],
      ['log_clients_insert', 'clients'],
      ['log_clients_update', 'clients'],
      ['log_comments_delete', 'comments'],
      ['log_comments_insert', 'comments'],
      ['log_comments_update', 'comments'],
      ['log_item_tags_delete', 'item_tags'],
      ['log_item_tags_insert', 'item_tags'],
      ['log_items_delete', 'items'],
      ['log_items_insert', 'items'],
      ['log_items_update', 'items'],
      ['log_tags_delete', 'tags'],
      ['log_tags_insert', 'tags'],
      ['log_tags_update', 'tags'],
      ['note_texts_stale', 'items'],
    ]);

    // A filled database from an earlier run opens as it is.
    await store.createClient({ id: 'client-1', name: 'Kept', leafs: [] });
    await store.closeDatabase();
    await store.initDatabase(folder);
    expect(await master()).toEqual(before);
    expect(await store.getAllClients()).toEqual([{ id: 'client-1', name: 'Kept', leafs: [] }]);
  });
});

describe('rows as lists', () => {
  // Each case: an SQL expression (or a bound value) for one column v.
  const cases: [string, string, SqlValue[]][] = [
    ['quotes and backslashes', `'say "hi" \\ C:\\path\\'`, []],
    ['control characters', `char(0, 1, 9, 10, 13, 31, 127) || 'x'`, []],
    ['text beyond the first plane', `'café ✓ 𝄞 日本 😀'`, []],
    ['invalid UTF-8', "CAST(x'41EDA08042F5' AS TEXT)", []],
    ['a bound value that reads as SQL', '?', ["x' OR '1'='1"]],
    ['an empty text', "''", []],
    ['an integer beyond 2^53', '9007199254740993', []],
    ['a whole real', '100.0', []],
    ['negative zero', '-0.0', []],
    ['infinity', '1e308 * 10', []],
    ['a blob', "x'007FFF'", []],
    ['null', 'NULL', []],
  ];

  it('gives the rows select gives, value for value', async () => {
    const store = await real.freshStore();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    await store.initDatabase(real.newStorageFolder());
    const db = await store.getDatabase();
    for (const [what, expression, values] of cases) {
      // A name given twice counts once, with its last value, in both forms.
      const query = `SELECT 'first' AS v, 2 AS n, ${expression} AS v UNION ALL SELECT 'second', 3, ${expression}`;
      const objects = await db.select(query, [...values, ...values]);
      const lists = await db.selectLists(query, [...values, ...values]);
      expect(lists.columns, what).toEqual(['v', 'n']);
      // toEqual tells negative zero from zero.
      expect(rowsFromLists<Record<string, unknown>>(lists, lists.columns), what).toEqual(objects);
    }
    expect(await db.selectLists('SELECT id FROM clients')).toEqual({ columns: ['id'], rows: [] });
    await expect(db.selectLists('SELECT * FROM nowhere')).rejects.toMatch(/no such table/);
    expect(() => rowsFromLists<{ id: string; name: string }>({ columns: ['id'], rows: [['x']] }, ['id', 'name'])).toThrow('no column "name"');
  });
});

describe('connection', () => {
  it('logs the path, the connection text, the normalized path and success', async () => {
    const store = await real.freshStore();
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    const folder = real.newStorageFolder();
    await store.initDatabase(folder);
    const file = path.join(folder, 'vantrel.db');
    expect(log.mock.calls).toEqual([
      ['🔍 Database path from backend:', file],
      ['🔍 Full SQLite connection string:', 'sqlite:' + file],
      ['🔍 Normalized path:', file],
      ['✅ Database initialized successfully at:', file],
    ]);
  });

  it('lets an operation issued during initialisation wait for it, and ignores a second initialisation', async () => {
    const store = await real.freshStore();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const first = real.newStorageFolder();
    const second = real.newStorageFolder();
    const opening = store.initDatabase(first);
    const ignored = store.initDatabase(second);
    const reading = store.getAllTags();
    await Promise.all([opening, ignored]);
    expect(await reading).toEqual([]);
    await store.createTag({ id: 'tag-1', name: 'first' });
    expect((await store.getDatabase()).connection).toBe('sqlite:' + path.join(first, 'vantrel.db'));
    // The ignored call never even asked for its path, so its folder was not made.
    expect(existsSync(second)).toBe(false);
  });

  it('reopens at the last location after closeDatabase; a handle taken before runs on the database opened anew', async () => {
    const store = await real.freshStore();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const folder = real.newStorageFolder();
    await store.initDatabase(folder);
    await store.createTemplate({ id: 'tpl-1', name: 'Weekly', content: '' });
    const stale = await store.getDatabase();
    await store.closeDatabase();
    await store.closeDatabase(); // nothing open: does nothing
    expect(await stale.select('SELECT COUNT(*) AS n FROM templates')).toEqual([{ n: 1 }]);
    expect(await stale.selectLists('SELECT COUNT(*) AS n FROM templates')).toEqual({ columns: ['n'], rows: [[1]] });
    expect(await store.getTemplates()).toEqual([{ id: 'tpl-1', name: 'Weekly', content: '' }]);
    expect((await store.getDatabase()).connection).toBe('sqlite:' + path.join(folder, 'vantrel.db'));
  });

  it("after another window's move, the next write opens the database where the configuration now puts it", async () => {
    const store = await real.freshStore();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const [first, second] = [real.newStorageFolder(), real.newStorageFolder()];
    await store.initDatabase(first);
    await store.createTemplate({ id: 'tpl-1', name: 'Before', content: '' });
    // The other window: closes every handle, moves the file, saves the new folder.
    const send = real.host().transport('main');
    await send('sql.close', {});
    await send('move_database', { oldLocation: first, newLocation: second });
    const config = (await send('load_config', {})) as Record<string, unknown>;
    await send('save_config', { config: { ...config, storage_location: second } });

    await store.createTemplate({ id: 'tpl-2', name: 'After', content: '' });
    expect((await store.getDatabase()).connection).toBe('sqlite:' + path.join(second, 'vantrel.db'));
    expect(existsSync(path.join(first, 'vantrel.db'))).toBe(false);
    expect((await store.getTemplates()).map((t) => t.name)).toEqual(['After', 'Before']);
  });

  it('fails initialisation with the host text, and operations with "Failed to initialize database"', async () => {
    const store = await real.freshStore();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const failures = vi.spyOn(console, 'error').mockImplementation(() => {});
    const folder = real.newStorageFolder();
    await store.initDatabase(folder);
    await store.closeDatabase();
    // The storage folder becomes a plain file: the host cannot create it.
    rmSync(folder, { recursive: true, force: true });
    writeFileSync(folder, 'not a folder');

    const hostText = await store.initDatabase(folder).then(
      () => 'resolved',
      (e: unknown) => e,
    );
    expect(hostText).toEqual(expect.stringMatching(/^Failed to create storage directory: ./));
    expect(failures).toHaveBeenCalledWith('❌ Failed to initialize database:', hostText);
    await expect(store.getAllClients()).rejects.toThrow(/^Failed to initialize database$/);
  });

  it('keeps the opened handle when only the table creation failed', async () => {
    const store = await real.freshStore();
    vi.spyOn(console, 'log').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const folder = real.newStorageFolder();
    mkdirSync(folder, { recursive: true });
    writeFileSync(path.join(folder, 'vantrel.db'), 'this is not a database file, but long enough to be read as one.'.repeat(100));

    await expect(store.initDatabase(folder)).rejects.toMatch(/not a database/);
    // The operation reaches SQLite (and gets its error) instead of "Failed to initialize database".
    await expect(store.getAllTags()).rejects.toMatch(/not a database/);
  });
});

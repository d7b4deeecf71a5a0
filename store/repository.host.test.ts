import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Comment, WholeLeaf, Tag } from './records';
import { withRealHost } from './testing/realHost';
import { recordOf } from './testing/wholeLeaf';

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

const at = (text: string) => new Date(text);

function leaf(overrides: Partial<WholeLeaf> = {}): WholeLeaf {
  return {
    id: 'item-1',
    title: 'Quarterly report',
    notes: '{"root":{"children":[],"type":"root","version":1}}',
    createdAt: at('2024-05-01T09:30:00.001Z'),
    updatedAt: at('2024-05-02T10:00:00.999Z'),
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

async function count(table: string): Promise<number> {
  const db = await store.getDatabase();
  const [row] = await db.select<{ n: number }>(`SELECT COUNT(*) AS n FROM ${table}`);
  return row.n;
}

async function seedBranch(id = 'client-1'): Promise<void> {
  await store.createClient({ id, name: 'Acme', leafs: [] });
}

describe('leafs', () => {
  it.each([
    ['without a follow-up date', null],
    ['with a follow-up date', at('2024-06-01T00:00:00.000Z')],
  ])('read back exactly as written, %s', async (_case, followUpDate) => {
    await seedBranch();
    const tags: Tag[] = [
      { id: 'tag-2', name: 'beta' },
      { id: 'tag-1', name: 'Alpha' },
    ];
    for (const tag of tags) await store.createTag(tag);
    const comment: Comment = { id: 'comment-1', text: 'Called back', timestamp: at('2024-05-01T11:00:00.123Z') };
    const written = leaf({
      tags,
      comments: [comment],
      followUpDate,
      followUpContact: 'Dana',
      status: 'review',
      priority: 'high',
      typeId: 'type-gone', // no such leaf type: kept as it is
    });
    await store.createItem('client-1', written);

    const expected = recordOf({ ...written, tags: [tags[1], tags[0]] });
    expect(await store.getItem('item-1')).toEqual(expected);
    expect(await store.getComments('item-1')).toEqual([comment]);
    // Lists carry no body: only getItem reads it.
    expect(await store.getItemsForClient('client-1')).toEqual([store.leafRecord(expected)]);
    expect('notes' in (await store.getItemsForClient('client-1'))[0]).toBe(false);
    const db = await store.getDatabase();
    const [row] = await db.select('SELECT * FROM items');
    expect(row).toMatchObject({
      client_id: 'client-1',
      created_at: '2024-05-01T09:30:00.001Z',
      updated_at: '2024-05-02T10:00:00.999Z',
      follow_up_date: followUpDate ? '2024-06-01T00:00:00.000Z' : null,
    });
  });

  it('reads a row written without status, notes and follow-up as the defaults say', async () => {
    await seedBranch();
    const db = await store.getDatabase();
    await db.execute(
      "INSERT INTO items (id, client_id, title, created_at, updated_at, type_id, follow_up_date) VALUES ('item-raw', 'client-1', 'Old', '2023-01-01T00:00:00.000Z', '2023-01-01T00:00:00.000Z', 'type-1', '')",
    );
    expect(await store.getItem('item-raw')).toMatchObject({
      status: 'todo',
      priority: 'none',
      notes: '',
      followUpContact: '',
      followUpDate: null,
      tags: [],
      commentCount: 0,
      lastComment: null,
    });
  });

  it('returns null for a missing leaf, and updates or deletes of missing ids change nothing', async () => {
    expect(await store.getItem('item-none')).toBeNull();
    await store.updateItem(recordOf(leaf({ id: 'item-none' })));
    await store.deleteItem('item-none');
    await store.updateClientName('client-none', 'x');
    expect(await count('items')).toBe(0);
  });

  // The record written says the leaf has no comments: the thread was never read.
  it('updateItem rewrites fields and tag links but keeps notes, comments, creation time and branch', async () => {
    await seedBranch();
    await store.createTag({ id: 'tag-1', name: 'one' });
    await store.createTag({ id: 'tag-2', name: 'two' });
    const comment: Comment = { id: 'comment-1', text: 'note', timestamp: at('2024-05-01T11:00:00.000Z') };
    await store.createItem('client-1', leaf({ tags: [{ id: 'tag-1', name: 'one' }], comments: [comment] }));

    const changed = recordOf(leaf({
      title: 'Renamed',
      notes: '',
      createdAt: at('2000-01-01T00:00:00.000Z'), // never written by an update
      updatedAt: at('2024-07-07T07:07:07.707Z'),
      status: 'blocked',
      typeId: 'type-3',
      followUpDate: at('2024-08-01T00:00:00.000Z'),
      followUpContact: 'Lee',
      priority: 'low',
      tags: [{ id: 'tag-2', name: 'two' }],
      comments: [],
    }));
    await store.updateItem(changed);
    expect(await store.getItem('item-1')).toEqual({
      ...changed,
      notes: leaf().notes, // only updateItemWithNotes writes them
      createdAt: at('2024-05-01T09:30:00.001Z'),
      commentCount: 1,
      lastComment: comment,
    });
    await store.updateItemWithNotes(changed);
    expect((await store.getItem('item-1'))?.notes).toBe('');

    await store.updateItem({ ...changed, tags: [], followUpDate: null });
    const read = await store.getItem('item-1');
    expect(read?.tags).toEqual([]);
    expect(read?.followUpDate).toBeNull();
    expect(await store.getComments('item-1')).toEqual([comment]);
    expect(await count('tags')).toBe(2);
  });

  it('refuses a second leaf, branch, comment or template with an existing id', async () => {
    await seedBranch();
    await expect(seedBranch()).rejects.toMatch(/UNIQUE/);
    await store.createItem('client-1', leaf());
    await expect(store.createItem('client-1', leaf())).rejects.toMatch(/UNIQUE/);
    const comment: Comment = { id: 'comment-1', text: 'a', timestamp: at('2024-01-01T00:00:00.000Z') };
    await store.addComment('item-1', comment);
    await expect(store.addComment('item-1', comment)).rejects.toMatch(/UNIQUE/);
    await store.createTemplate({ id: 'tpl-1', name: 'A', content: '' });
    await expect(store.createTemplate({ id: 'tpl-1', name: 'B', content: '' })).rejects.toMatch(/UNIQUE/);
  });

  it('reassignItemType moves only the leafs of that type and says so', async () => {
    await seedBranch();
    await store.createItem('client-1', leaf({ id: 'item-1', typeId: 'type-2' }));
    await store.createItem('client-1', leaf({ id: 'item-2', typeId: 'type-2' }));
    await store.createItem('client-1', leaf({ id: 'item-3', typeId: 'type-3' }));
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    await store.reassignItemType('type-2', 'type-none');
    expect(log).toHaveBeenCalledWith('Reassigned all items from type type-2 to type-none');
    const types = (await store.getItemsForClient('client-1')).map((l) => [l.id, l.typeId]).sort();
    expect(types).toEqual([
      ['item-1', 'type-none'],
      ['item-2', 'type-none'],
      ['item-3', 'type-3'],
    ]);
  });
});

describe('cascades', () => {
  async function seedTree(): Promise<void> {
    await seedBranch('client-1');
    await seedBranch('client-2');
    await store.createTag({ id: 'tag-1', name: 'shared' });
    const comment = (id: string): Comment => ({ id, text: id, timestamp: at('2024-01-01T00:00:00.000Z') });
    const tags = [{ id: 'tag-1', name: 'shared' }];
    await store.createItem('client-1', leaf({ id: 'item-1', tags, comments: [comment('comment-1')] }));
    await store.createItem('client-2', leaf({ id: 'item-2', tags, comments: [comment('comment-2')] }));
  }

  it('deleting a branch takes its leafs, their comments and links, and nothing else', async () => {
    await seedTree();
    await store.deleteClient('client-1');
    expect((await store.getAllClients()).map((b) => [b.id, b.leafs.map((l) => l.id)])).toEqual([
      ['client-2', ['item-2']],
    ]);
    expect([await count('items'), await count('comments'), await count('item_tags')]).toEqual([1, 1, 1]);
  });

  it('deleting a leaf takes its comments and links; deleting a tag takes its links only', async () => {
    await seedTree();
    await store.deleteItem('item-1');
    expect([await count('comments'), await count('item_tags')]).toEqual([1, 1]);
    await store.deleteTag('tag-1');
    expect(await count('item_tags')).toBe(0);
    expect((await store.getItem('item-2'))?.tags).toEqual([]);
  });
});

describe('tags', () => {
  it('orders byte-wise and ignores a second tag with an existing name or id', async () => {
    for (const [id, name] of [
      ['tag-1', 'b'],
      ['tag-2', 'B'],
      ['tag-3', 'a'],
      ['tag-4', 'A'],
      ['tag-5', 'é'],
    ]) {
      await store.createTag({ id, name });
    }
    await store.createTag({ id: 'tag-9', name: 'a' });
    await store.createTag({ id: 'tag-1', name: 'new' });
    expect((await store.getAllTags()).map((t) => t.name)).toEqual(['A', 'B', 'a', 'b', 'é']);
    // The ignored tag's id names no tag: linking it is refused.
    await seedBranch();
    await store.createItem('client-1', leaf());
    await expect(store.addTagToItem('item-1', 'tag-9')).rejects.toMatch(/FOREIGN KEY/);
    await store.addTagToItem('item-1', 'tag-3');
    await store.addTagToItem('item-1', 'tag-3'); // an existing link is left alone
    expect(await store.getItemTags('item-1')).toEqual([{ id: 'tag-3', name: 'a' }]);
  });

  it('renames, but not onto a name in use', async () => {
    await store.createTag({ id: 'tag-1', name: 'one' });
    await store.createTag({ id: 'tag-2', name: 'two' });
    await store.updateTagName('tag-1', 'uno');
    await expect(store.updateTagName('tag-2', 'uno')).rejects.toMatch(/UNIQUE/);
    expect(await store.getAllTags()).toEqual([
      { id: 'tag-2', name: 'two' },
      { id: 'tag-1', name: 'uno' },
    ]);
  });
});

describe('comments and templates', () => {
  it('keeps comments oldest first; editing changes the text and not the moment', async () => {
    await seedBranch();
    await store.createItem('client-1', leaf());
    const later: Comment = { id: 'comment-a', text: 'later', timestamp: at('2024-05-03T00:00:00.000Z') };
    const earlier: Comment = { id: 'comment-b', text: 'earlier', timestamp: at('2024-05-01T00:00:00.000Z') };
    await store.addComment('item-1', later);
    await store.addComment('item-1', earlier);
    const moved: Comment = { ...later, text: 'edited', timestamp: at('2030-01-01T00:00:00.000Z') };
    await store.updateComment(moved);
    expect(await store.getComments('item-1')).toEqual([earlier, { ...later, text: 'edited' }]);
    await store.deleteComment('comment-b');
    expect((await store.getComments('item-1')).map((c) => c.id)).toEqual(['comment-a']);
  });

  it('stores templates by name and updates name and content', async () => {
    await store.createTemplate({ id: 'tpl-1', name: 'Meeting', content: '' });
    await store.createTemplate({ id: 'tpl-2', name: 'Bug', content: '{"root":{}}' });
    await store.updateTemplate({ id: 'tpl-1', name: 'Agenda', content: 'x' });
    expect(await store.getTemplates()).toEqual([
      { id: 'tpl-1', name: 'Agenda', content: 'x' },
      { id: 'tpl-2', name: 'Bug', content: '{"root":{}}' },
    ]);
    await store.deleteTemplate('tpl-2');
    expect((await store.getTemplates()).map((t) => t.id)).toEqual(['tpl-1']);
  });
});

describe('whole database', () => {
  it('reads an empty database as no branches, and a branch without leafs with an empty list', async () => {
    expect(await store.getAllClients()).toEqual([]);
    await seedBranch();
    expect(await store.getAllClients()).toEqual([{ id: 'client-1', name: 'Acme', leafs: [] }]);
  });

  it('clearAllData empties every table but the change log, and keeps the schema', async () => {
    await seedBranch();
    await store.createTag({ id: 'tag-1', name: 't' });
    await store.createItem('client-1', leaf({ tags: [{ id: 'tag-1', name: 't' }], comments: [{ id: 'comment-1', text: '', timestamp: at('2024-01-01T00:00:00.000Z') }] }));
    await store.createTemplate({ id: 'tpl-1', name: 'T', content: '' });
    await store.clearAllData();
    expect(await store.getAllTags()).toEqual([]);
    expect(await store.getTemplates()).toEqual([]);
    for (const table of store.TABLE_NAMES.filter((t) => t !== 'change_log')) expect(await count(table), table).toBe(0);
    // The log keeps the deletions, so other windows see them go.
    const db = await store.getDatabase();
    const logged = await db.select<{ kind: string; id: string }>('SELECT kind, id FROM change_log ORDER BY kind, id');
    expect(logged).toEqual(
      expect.arrayContaining([
        { kind: 'branch', id: 'client-1' },
        { kind: 'leaf', id: 'item-1' },
        { kind: 'tag', id: 'tag-1' },
      ]),
    );
    await seedBranch(); // the tables are still there
  });
});

describe('configuration', () => {
  it('loads the record and logs and rethrows a refused save', async () => {
    const config = await store.loadConfig();
    expect(config.version).toBe('1.3.1');
    const failures = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { version: _dropped, ...withoutVersion } = config;
    const refused = await store.saveConfig(withoutVersion as typeof config).then(
      () => 'saved',
      (e: unknown) => e,
    );
    expect(refused).not.toBe('saved');
    expect(failures).toHaveBeenCalledWith('Failed to save config:', refused);
    await store.saveConfig({ ...config, dark_mode: !config.dark_mode });
    expect((await store.loadConfig()).dark_mode).toBe(!config.dark_mode);
  });
});

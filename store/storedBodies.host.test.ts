// Bodies stored as something other than text (SQLite keeps whatever a writer
// gave it: another tool, an import, raw SQL). Every read of a body must hand
// on a string that keeps the stored bytes, and no read-then-write path may
// replace them with an empty or garbled body.
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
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
  await store.createClient({ id: 'client-1', name: 'Acme', leafs: [] });
});

const DOCUMENT =
  '{"root":{"children":[{"children":[{"text":"Grüße from the Alpha plan","type":"text"}],"type":"paragraph"}],"type":"root"}}';
const hexOf = (text: string) => Buffer.from(text, 'utf8').toString('hex').toUpperCase();
// A lone continuation byte and a truncated sequence: no UTF-8 text.
const BROKEN_HEX = '416C706861FF80E282';

/** A leaf whose body is then set by raw SQL, with no search extract yet. */
async function seedLeaf(id: string, notesSql: string): Promise<void> {
  await store.createItem('client-1', {
    id,
    title: id,
    notes: '',
    createdAt: new Date('2024-05-01T09:00:00.000Z'),
    updatedAt: new Date('2024-05-01T09:00:00.000Z'),
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    comments: [],
  });
  const db = await store.getDatabase();
  await db.execute(`UPDATE items SET notes = ${notesSql} WHERE id = ?`, [id]);
  await db.execute('DELETE FROM note_texts WHERE item_id = ?', [id]);
}

async function stored(id: string): Promise<{ kind: string; hex: string }> {
  const db = await store.getDatabase();
  const [row] = await db.select<{ kind: string; hex: string }>(
    'SELECT typeof(notes) AS kind, hex(notes) AS hex FROM items WHERE id = ?',
    [id],
  );
  return row;
}

describe('a body stored as a BLOB', () => {
  it('that is UTF-8 text reads as that text everywhere bodies are read', async () => {
    await seedLeaf('leaf-utf8', `X'${hexOf(DOCUMENT)}'`);
    expect(await stored('leaf-utf8')).toEqual({ kind: 'blob', hex: hexOf(DOCUMENT) });

    expect((await store.getItem('leaf-utf8'))!.notes).toBe(DOCUMENT);
    expect((await store.getNoteBodies()).get('leaf-utf8')).toBe(DOCUMENT);
    expect((await store.getNoteTexts()).get('leaf-utf8')!.text).toContain('Grüße from the Alpha plan');
    // The extract was stored (not computed again at every start).
    const db = await store.getDatabase();
    expect(await db.select('SELECT item_id FROM note_texts WHERE item_id = ?', ['leaf-utf8'])).toHaveLength(1);

    // A rewrite (tag removal) works on it and stores text.
    expect(await store.rewriteItemNotes('leaf-utf8', (notes) => notes.replace('Alpha', 'Beta'))).toBe(true);
    expect((await store.getItem('leaf-utf8'))!.notes).toBe(DOCUMENT.replace('Alpha', 'Beta'));
    expect((await stored('leaf-utf8')).kind).toBe('text');
  });

  it('that is no UTF-8 text reads as a readable stand-in that no read-then-write path stores', async () => {
    await seedLeaf('leaf-bytes', `X'${BROKEN_HEX}'`);
    const notes = (await store.getItem('leaf-bytes'))!.notes;
    // A JSON value that is no document: the editor shows it as unreadable
    // text and stores nothing until the user edits it.
    expect(typeof notes).toBe('string');
    const shown = JSON.parse(notes) as Record<string, unknown>;
    expect(shown.root).toBeUndefined();
    expect(JSON.stringify(shown)).toContain(BROKEN_HEX);
    expect((await store.getNoteBodies('client-1')).get('leaf-bytes')).toBe(notes);
    expect(typeof (await store.getNoteTexts()).get('leaf-bytes')!.text).toBe('string');
    // Its extract is stored too, not computed again at every start.
    const db = await store.getDatabase();
    expect(await db.select('SELECT item_id FROM note_texts WHERE item_id = ?', ['leaf-bytes'])).toHaveLength(1);

    expect(await store.rewriteItemNotes('leaf-bytes', (text) => text + ' ')).toBe(false);
    expect(await stored('leaf-bytes')).toEqual({ kind: 'blob', hex: BROKEN_HEX });
  });
});

import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { LeafWithNotes } from '@store/records';
import { CONTENT_SAVE_DELAY_MS, EditSession, HEADER_SAVE_DELAY_MS } from './editSession';

const STORED = '{"root":{"children":[{"children":[{"detail":0,"format":0,"mode":"normal","style":"","text":"Hello","type":"text","version":1}],"direction":null,"format":"","indent":0,"type":"paragraph","version":1,"textFormat":0,"textStyle":""}],"direction":null,"format":"","indent":0,"type":"root","version":1}}';
// The same document laid out with white space, as another program may have stored it.
const STORED_PRETTY = JSON.stringify(JSON.parse(STORED), null, 2);
const EMPTY_ECHO = '{"root":{"children":[{"children":[],"direction":null,"format":"","indent":0,"type":"paragraph","version":1,"textFormat":0,"textStyle":""}],"direction":null,"format":"","indent":0,"type":"root","version":1}}';
const TYPED = STORED.replace('Hello', 'Hello world');

const CREATED = new Date('2026-01-01T10:00:00.000Z');

function leaf(patch: Partial<LeafWithNotes> = {}): LeafWithNotes {
  return {
    id: 'item-1',
    title: 'First',
    notes: STORED,
    createdAt: CREATED,
    updatedAt: CREATED,
    status: 'none',
    typeId: 'type-1',
    tags: [],
    followUpDate: null,
    followUpContact: '',
    priority: 'none',
    commentCount: 0, lastComment: null,
    ...patch,
  };
}

/** A session over an in-memory row, counting writes. */
function setup(start: LeafWithNotes = leaf()) {
  const row = { current: start };
  const writes: LeafWithNotes[] = [];
  let fail = false;
  const session = new EditSession({
    failureText: 'Failed to save item:',
    write: async (l) => {
      if (fail) throw new Error('disk full');
      writes.push(l);
      row.current = l;
      return l;
    },
  });
  session.load(start);
  return { session, writes, row, failNext: (on: boolean) => (fail = on) };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-02-02T12:00:00.000Z'));
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('first report after loading', () => {
  test.each([
    ['compact stored document', STORED],
    ['same document with other white space', STORED_PRETTY],
  ])('the echo of a %s changes nothing, and closing writes nothing', async (_name, notes) => {
    const { session, writes, row } = setup(leaf({ notes }));
    session.editorChanged(STORED);
    expect(session.getState().unsaved).toBe(false);
    expect(session.pendingSave).toBe(false);
    await session.flush();
    await vi.advanceTimersByTimeAsync(CONTENT_SAVE_DELAY_MS * 2);
    expect(writes).toHaveLength(0);
    expect(row.current.updatedAt).toBe(CREATED);
  });

  test('an empty body is unsaved at once and its empty document is written after 60 s', async () => {
    const { session, writes } = setup(leaf({ notes: '' }));
    session.editorChanged(EMPTY_ECHO);
    expect(session.getState().unsaved).toBe(true);
    await vi.advanceTimersByTimeAsync(CONTENT_SAVE_DELAY_MS - 1);
    expect(writes).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(writes.map((w) => w.notes)).toEqual([EMPTY_ECHO]);
    expect(session.getState().unsaved).toBe(false);
    expect(session.getState().lastSaved).toBe(EMPTY_ECHO);
  });
});

describe('the one save timer', () => {
  test('a title change saves 2 s after the last header edit', async () => {
    const { session, writes } = setup();
    session.editorChanged(STORED);
    session.setTitle('Fir');
    await vi.advanceTimersByTimeAsync(1500);
    session.setTitle('Firs');
    await vi.advanceTimersByTimeAsync(HEADER_SAVE_DELAY_MS - 1);
    expect(writes).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(writes).toHaveLength(1);
    expect(writes[0]).toMatchObject({ title: 'Firs', notes: STORED, updatedAt: new Date('2026-02-02T12:00:03.500Z') });
    expect(session.getState().unsaved).toBe(false);
  });

  test('typing within 2 s of a title change moves the save to 60 s after the typing, carrying the title', async () => {
    const { session, writes } = setup();
    session.editorChanged(STORED);
    session.setTitle('Renamed');
    await vi.advanceTimersByTimeAsync(1000);
    session.editorChanged(TYPED);
    await vi.advanceTimersByTimeAsync(HEADER_SAVE_DELAY_MS * 2);
    expect(writes).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(CONTENT_SAVE_DELAY_MS - HEADER_SAVE_DELAY_MS * 2);
    expect(writes).toHaveLength(1);
    expect(writes[0]).toMatchObject({ title: 'Renamed', notes: TYPED, typeId: 'type-1' });
  });

  test('a type change after typing brings the save forward to 2 s', async () => {
    const { session, writes } = setup();
    session.editorChanged(STORED);
    session.editorChanged(TYPED);
    session.setTypeId('type-2');
    await vi.advanceTimersByTimeAsync(HEADER_SAVE_DELAY_MS);
    expect(writes).toHaveLength(1);
    expect(writes[0]).toMatchObject({ notes: TYPED, typeId: 'type-2' });
  });

  test('a title typed and typed back writes nothing and clears "Unsaved"', async () => {
    const { session, writes } = setup();
    session.editorChanged(STORED);
    session.setTitle('Firstx');
    session.setTitle('First');
    await vi.advanceTimersByTimeAsync(HEADER_SAVE_DELAY_MS);
    expect(writes).toHaveLength(0);
    expect(session.getState().unsaved).toBe(false);
  });

  test('a failed save is logged and stays unsaved; the next trigger writes', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { session, writes, failNext } = setup();
    session.editorChanged(STORED);
    session.setTitle('Second');
    failNext(true);
    await vi.advanceTimersByTimeAsync(HEADER_SAVE_DELAY_MS);
    expect(log).toHaveBeenCalledWith('Failed to save item:', expect.any(Error));
    expect(session.getState().unsaved).toBe(true);
    // A sentence of its own: the failure bar goes on after it.
    expect(session.getState().saveError).toBe('The note could not be saved: disk full.');
    failNext(false);
    await session.save();
    expect(writes.map((w) => w.title)).toEqual(['Second']);
    expect(session.getState().unsaved).toBe(false);
  });

  test('text typed while a save is under way stays unsaved and is saved by its own timer', async () => {
    let release!: () => void;
    const writes: LeafWithNotes[] = [];
    const session = new EditSession({
      failureText: null,
      write: (l) =>
        new Promise((resolve) => {
          writes.push(l);
          release = () => resolve(l);
        }),
    });
    session.load(leaf());
    session.editorChanged(STORED);
    session.editorChanged(TYPED);
    const saving = session.save();
    await settle();
    const later = TYPED.replace('world', 'world!');
    session.editorChanged(later);
    release();
    await saving;
    expect(session.getState().unsaved).toBe(true);
    expect(session.getState().lastSaved).toBe(TYPED);
    await vi.advanceTimersByTimeAsync(CONTENT_SAVE_DELAY_MS);
    release();
    await settle();
    expect(writes.map((w) => w.notes)).toEqual([TYPED, later]);
  });
});

describe('reload on focus', () => {
  test('adopts a version another window stored and drops the pending save instead of overwriting it', async () => {
    const { session, writes, row } = setup();
    session.editorChanged(STORED);
    session.editorChanged(TYPED);
    expect(session.pendingSave).toBe(true);
    const other = leaf({ title: 'From the other window', notes: STORED.replace('Hello', 'Theirs'), updatedAt: new Date() });
    row.current = other;
    expect(await session.reload(async () => row.current)).toBe(true);
    expect(session.getState()).toMatchObject({
      document: other.notes,
      title: 'From the other window',
      unsaved: false,
      firstChange: true,
      lastSaved: other.notes,
    });
    expect(session.pendingSave).toBe(false);
    // The editor echoes the adopted document.
    session.editorChanged(other.notes);
    await vi.advanceTimersByTimeAsync(CONTENT_SAVE_DELAY_MS * 2);
    expect(writes).toHaveLength(0);
    expect(row.current).toBe(other);
  });

  test('keeps its state when the stored version is what it last saved, only laid out differently', async () => {
    const { session } = setup();
    session.editorChanged(STORED);
    session.editorChanged(TYPED);
    expect(await session.reload(async () => leaf({ notes: STORED_PRETTY }))).toBe(false);
    expect(session.getState()).toMatchObject({ document: TYPED, unsaved: true });
    expect(session.pendingSave).toBe(true);
  });

  test('waits for a save under way before reading', async () => {
    const { session, row } = setup();
    session.editorChanged(STORED);
    session.editorChanged(TYPED);
    const saving = session.save();
    const adopted = session.reload(async () => row.current);
    await saving;
    expect(await adopted).toBe(false);
    expect(session.getState().document).toBe(TYPED);
  });
});

describe('dialog rules', () => {
  test('a template replaces the body, restarts the editor and is written only by a save trigger', async () => {
    const { session, writes } = setup();
    session.editorChanged(STORED);
    const template = STORED.replace('Hello', 'Agenda');
    session.replaceDocument(template);
    expect(session.getState()).toMatchObject({ document: template, unsaved: true, generation: 1 });
    await vi.advanceTimersByTimeAsync(CONTENT_SAVE_DELAY_MS * 2);
    expect(writes).toHaveLength(0);
    await session.flush();
    expect(writes.map((w) => w.notes)).toEqual([template]);
  });

  test('losing the focus writes the unsaved state at once', async () => {
    const { session, writes } = setup();
    session.editorChanged(STORED);
    session.editorChanged(TYPED);
    await session.saveAtOnce();
    expect(writes.map((w) => w.notes)).toEqual([TYPED]);
    expect(session.pendingSave).toBe(false);
    expect(session.getState().unsaved).toBe(false);
  });

  test('our own write coming back keeps what was typed meanwhile; another version resets the fields', async () => {
    const { session } = setup();
    session.editorChanged(STORED);
    session.editorChanged(TYPED);
    await session.save();
    const saved = session.getState().leaf!;
    const more = TYPED.replace('world', 'there');
    session.editorChanged(more);
    session.follow({ ...saved });
    expect(session.getState()).toMatchObject({ document: more, unsaved: true });
    session.follow(leaf({ title: 'Changed elsewhere', updatedAt: new Date(Date.now() + 5000) }));
    expect(session.getState()).toMatchObject({ document: STORED, title: 'Changed elsewhere', unsaved: false, firstChange: true });
    expect(session.pendingSave).toBe(false);
  });
});

describe('what counts as the same document', () => {
  test('the short stored form and its full echo are the same document: opening and closing writes nothing', async () => {
    const short = '{"root":{"type":"root","children":[{"type":"paragraph","children":[{"type":"text","text":"Hello","format":0}]}]}}';
    const { session, writes } = setup(leaf({ notes: short }));
    session.editorChanged(STORED);
    expect(session.getState().unsaved).toBe(false);
    await session.flush();
    expect(writes).toHaveLength(0);
  });
});

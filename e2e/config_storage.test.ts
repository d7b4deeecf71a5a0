// Configuration store, storage folder, database move and legacy file through
// the real host in browser mode: every call goes over loopback HTTP through
// the command layer, exactly as a page's calls do.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { startHost, type RunningHost } from './support/host';

let host: RunningHost;

const call = <T = unknown>(cmd: string, args: Record<string, unknown> = {}) => host.transport()(cmd, args) as Promise<T>;
const failure = (cmd: string, args: Record<string, unknown> = {}) =>
  call(cmd, args).then(
    (value) => {
      throw new Error(`${cmd} succeeded with ${JSON.stringify(value)}`);
    },
    (error: unknown) => String(error),
  );
const storeFile = () => path.join(host.home, '.config', 'Vantrel', 'registry.json');
const defaultFolder = () => path.join(host.documents, 'Vantrels');

const config = {
  storage_location: null,
  item_types: [{ id: 'type-9', name: 'Call', color: '#111111' }],
  dark_mode: true,
  version: '1.2.0',
  branch_order: ['client-2', 'client-1'],
  default_leaf_type: 'type-9',
  last_branch_id: null,
};

beforeAll(async () => {
  host = await startHost();
});

afterAll(async () => {
  await host?.stop();
});

describe('configuration through the command layer', () => {
  it('answers a fresh home with the defaults and creates the store file', async () => {
    expect(await call('load_config')).toEqual({
      storage_location: null,
      item_types: [
        { id: 'type-1', name: 'Task', color: '#B5EAD7' },
        { id: 'type-2', name: 'Bug', color: '#FFB7B2' },
        { id: 'type-3', name: 'Feature', color: '#C7CEEA' },
        { id: 'type-4', name: 'Documentation', color: '#FFDAC1' },
      ],
      dark_mode: false,
      version: '1.3.1',
      branch_order: [],
      default_leaf_type: null,
      last_branch_id: null,
    });
    expect(existsSync(storeFile())).toBe(true);
    expect(await call('load_window_size')).toBeNull();
  });

  it('saves a record and loads it back, a null folder as its stored text', async () => {
    expect(await call('save_config', { config })).toBeNull();
    expect(host.output()).toContain('Config saved to Windows Registry\n');
    const loaded = await call<Record<string, unknown>>('load_config');
    expect(Object.keys(loaded)).toEqual([
      'storage_location', 'item_types', 'dark_mode', 'version', 'branch_order', 'default_leaf_type', 'last_branch_id',
    ]);
    expect(loaded).toEqual({ ...config, storage_location: '~/Documents/Vantrels', version: '1.3.1' });
  });

  it('refuses an incomplete record before writing anything', async () => {
    const before = readFileSync(storeFile(), 'utf8');
    const { version: _dropped, ...incomplete } = config;
    expect(await failure('save_config', { config: { ...incomplete, dark_mode: false } })).toMatch(/version/);
    expect(readFileSync(storeFile(), 'utf8')).toBe(before);
  });

  it('stores the window size as whole pixels and logs it as received', async () => {
    expect(await call('save_window_size', { width: 1024.7, height: 768 })).toBeNull();
    expect(host.output()).toContain('Window size saved: 1024.7x768\n');
    expect(await call('load_window_size')).toEqual({ width: 1024, height: 768 });
  });
});

describe('storage folder and database file through the command layer', () => {
  it('resolves every form of location and creates the folder', async () => {
    expect(await call('get_database_path', { storageLocation: null })).toBe(path.join(defaultFolder(), 'vantrel.db'));
    expect(await call('get_database_path', {})).toBe(path.join(defaultFolder(), 'vantrel.db'));
    expect(await call('get_database_path', { storageLocation: '~' })).toBe(path.join(host.home, 'vantrel.db'));
    expect(await call('get_database_path', { storageLocation: '~\\Notes' })).toBe(path.join(host.home, 'Notes', 'vantrel.db'));
    expect(existsSync(path.join(host.home, 'Notes'))).toBe(true);
    expect(await failure('get_database_path', { storageLocation: 5 })).toMatch(/storageLocation/);
  });

  it('moves the database file, refuses a move onto itself and follows the saved folder', async () => {
    const from = path.join(defaultFolder(), 'vantrel.db');
    const target = path.join(host.home, 'Moved');
    writeFileSync(from, 'database pages');

    expect(await failure('move_database', { oldLocation: null, newLocation: '~/Documents/Vantrels' })).toMatch(
      /^Failed to copy database file: /,
    );
    expect(readFileSync(from, 'utf8')).toBe('database pages');

    expect(await call('move_database', { oldLocation: null, newLocation: target })).toBeNull();
    expect(readFileSync(path.join(target, 'vantrel.db'), 'utf8')).toBe('database pages');
    expect(existsSync(from)).toBe(false);
    expect(host.output()).toContain(`Database copied from "${from}" to "${path.join(target, 'vantrel.db')}"\n`);
    expect(host.output()).toContain(`Old database file deleted from "${from}"\n`);

    expect(await call('get_storage_path')).toBe(defaultFolder());
    await call('save_config', { config: { ...config, storage_location: target } });
    expect(await call('get_storage_path')).toBe(target);
  });

  it('keeps the legacy file in the default folder whatever the storage folder', async () => {
    expect(await call('load_app_data')).toBe('');
    expect(await call('save_app_data', { data: '{"clients":[]}' })).toBeNull();
    expect(readFileSync(path.join(defaultFolder(), 'noteapp_data.json'), 'utf8')).toBe('{"clients":[]}');
    expect(await call('load_app_data')).toBe('{"clients":[]}');
    expect(await call('migrate_json_to_sqlite', { jsonData: 'not json', storageLocation: null })).toBeNull();
  });

  it('sets a damaged store file aside and goes on with the defaults', async () => {
    writeFileSync(storeFile(), '{"DarkMode": {"type": 4, "val');
    const loaded = await call<{ dark_mode: boolean; item_types: unknown[] }>('load_config');
    expect(loaded.dark_mode).toBe(false);
    expect(loaded.item_types).toHaveLength(4);
    const aside = readdirSync(path.dirname(storeFile())).filter((f) => f.startsWith('registry.json.damaged-'));
    expect(aside).toHaveLength(1);
    expect(readFileSync(path.join(path.dirname(storeFile()), aside[0]), 'utf8')).toBe('{"DarkMode": {"type": 4, "val');
    // The host's log comes through its own pipe and may follow the answer.
    await expect.poll(() => host.output()).toMatch(/set aside as/);
  });
});

describe('opening a folder in the file manager', () => {
  let fileManagerHost: RunningHost;
  let record: string;

  beforeAll(async () => {
    const bin = path.join(host.home, 'fake-bin');
    record = path.join(host.home, 'xdg-open.args');
    mkdirSync(bin, { recursive: true });
    writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$#" "$@" > '${record}.part'\nmv '${record}.part' '${record}'\n`);
    chmodSync(path.join(bin, 'xdg-open'), 0o755);
    fileManagerHost = await startHost({ env: { PATH: `${bin}:/usr/bin:/bin` } });
  });

  afterAll(async () => {
    await fileManagerHost?.stop();
  });

  it('starts xdg-open with the folder as its only argument', async () => {
    const folder = "/tmp/a folder; with $(odd) 'chars'";
    expect(await fileManagerHost.transport()('open_in_explorer', { path: folder })).toBeNull();
    for (let i = 0; i < 100 && !existsSync(record); i++) await new Promise((r) => setTimeout(r, 50));
    expect(readFileSync(record, 'utf8')).toBe(`1\n${folder}\n`);
  });
});

// This window's connection to the database file. Every window opens the file
// for itself through the host's SQL service; the service keeps one open
// database per connection text for the whole process, so windows share it.
import { invoke } from '@bridge/host';
import { loadConfig } from './config';
import type { AppConfig } from './records';
import { SCHEMA_STATEMENTS } from './schema';

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number | null;
}

export type SqlValue = string | number | boolean | null | undefined;

export type Row = Record<string, unknown>;

/**
 * Rows as lists of values with the column names once: the same rows as
 * `select` gives (a name given twice once, with its last value), without
 * every name repeated in every row.
 */
export interface RowLists {
  columns: string[];
  rows: unknown[][];
}

/** One statement of a batch: a query text and the values of its "?". */
export interface Statement {
  query: string;
  values?: SqlValue[];
}

/** An open database, addressed by its connection text "sqlite:" + path. */
export interface Database {
  readonly connection: string;
  execute(query: string, values?: SqlValue[]): Promise<ExecuteResult>;
  select<T = Row>(query: string, values?: SqlValue[]): Promise<T[]>;
  /** `select` for reads of many rows: a third fewer bytes to carry and parse. */
  selectLists(query: string, values?: SqlValue[]): Promise<RowLists>;
  /**
   * Runs the statements in one transaction: all of them, or none when one
   * fails. No other window's statement runs in between.
   */
  batch(statements: Statement[]): Promise<ExecuteResult>;
}

// Missing values go over the wire as null, which the service binds as NULL.
function bindable(values: SqlValue[]): (string | number | boolean | null)[] {
  return values.map((v) => (v === undefined ? null : v));
}

// The service's answer for a connection it has closed: another window moved
// the database to a new folder and closed every handle for that.
const isStale = (error: unknown) => typeof error === 'string' && / is not loaded$/.test(error);

/**
 * Runs an operation on `handle`; when the handle has gone stale, opens the
 * database again where the configuration now puts it and runs it there once.
 * A stale handle ran nothing, so running again is safe.
 */
async function onFreshIfStale<T>(handle: Database, run: () => Promise<T>, again: (db: Database) => Promise<T>): Promise<T> {
  try {
    return await run();
  } catch (error) {
    if (!isStale(error)) throw error;
    if (connection === handle) {
      connection = null;
      followConfig = true;
    }
    const fresh = await getDatabase();
    if (fresh === handle) throw error;
    return again(fresh);
  }
}

function openHandle(text: string): Database {
  const handle: Database = {
    connection: text,
    execute: (query, values = []) =>
      onFreshIfStale(
        handle,
        () => invoke<ExecuteResult>('sql.execute', { db: text, query, values: bindable(values) }),
        (db) => db.execute(query, values),
      ),
    select: <T = Row>(query: string, values: SqlValue[] = []) =>
      onFreshIfStale(
        handle,
        () => invoke<T[]>('sql.select', { db: text, query, values: bindable(values) }),
        (db) => db.select<T>(query, values),
      ),
    selectLists: (query, values = []) =>
      onFreshIfStale(
        handle,
        () => invoke<RowLists>('sql.select', { db: text, query, values: bindable(values), form: 'lists' }),
        (db) => db.selectLists(query, values),
      ),
    batch: (statements) =>
      onFreshIfStale(
        handle,
        () =>
          invoke<ExecuteResult>('sql.batch', {
            db: text,
            statements: statements.map((s) => ({ query: s.query, values: bindable(s.values ?? []) })),
          }),
        (db) => db.batch(statements),
      ),
  };
  return handle;
}

let connection: Database | null = null;
let lastLocation: string | null = null;
let lastPath: string | null = null;
let initializing = false;
// Set when another window has closed our handle: the folder we opened may
// no longer be the configured one.
let followConfig = false;
// While the file is being moved, an operation that opened the database again
// would open (or create) it at the folder being left and write there.
let held: Promise<unknown> | null = null;
// Set when the data could not be read: from then on nothing is written (a
// damaged file must not be written into) until a database is opened anew.
let refusal: string | null = null;
const refusedWriteListeners = new Set<(reason: string) => void>();

/**
 * Stops all use of the database after a failure to read it: reads and
 * writes fail with `reason`; each refused write is reported to the
 * listeners so the window can say that the change was not saved.
 */
export function refuseDatabase(reason: string): void {
  refusal = reason;
  connection = null;
}

/** The reason the database is refused, or null. */
export function databaseRefusal(): string | null {
  return refusal;
}

/** The file the last open was for (null before the host named one). */
export function databasePath(): string | null {
  return lastPath;
}

export function onRefusedWrite(listener: (reason: string) => void): () => void {
  refusedWriteListeners.add(listener);
  return () => refusedWriteListeners.delete(listener);
}

function refusingHandle(reason: string): Database {
  const refuseWrite = async (): Promise<never> => {
    refusedWriteListeners.forEach((l) => l(reason));
    throw new Error(reason);
  };
  return {
    connection: '',
    execute: refuseWrite,
    batch: refuseWrite,
    select: async () => {
      throw new Error(reason);
    },
    selectLists: async () => {
      throw new Error(reason);
    },
  };
}

const POLL_MS = 100;

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/**
 * Opens the database of a storage folder (none = the default folder) and
 * creates missing tables and indexes. A call while another one is running
 * returns at once and does nothing: the first call's folder wins.
 */
export async function initDatabase(storageLocation?: string | null): Promise<void> {
  const location = storageLocation ?? null;
  await openDatabase(async (found) => {
    const dbPath = await invoke<string>('get_database_path', { storageLocation: location });
    found(location, dbPath);
    return invoke<string>('sql.load', { db: 'sqlite:' + dbPath.replace(/\\/g, '/') });
  });
}

/** What the host's window_start answers. */
interface WindowStart {
  config: AppConfig;
  databasePath: string;
  db: string;
}

/**
 * The configuration, with the database opened where it puts the notes:
 * loadConfig then initDatabase(its storage location), in one host call
 * instead of three in a row. For a window that needs both before anything.
 */
export async function loadConfigAndOpenDatabase(): Promise<AppConfig> {
  let config: AppConfig | null = null;
  await openDatabase(async (found) => {
    const start = await invoke<WindowStart>('window_start');
    config = start.config;
    found(config.storage_location || null, start.databasePath);
    return start.db;
  });
  // Another opening was running (it wins, as with initDatabase).
  return config ?? loadConfig();
}

/**
 * Runs `locate` (which names the folder and file it found, then opens the
 * file through the host and gives its connection text), then creates
 * missing tables and indexes. Does nothing while another opening runs.
 */
async function openDatabase(
  locate: (found: (location: string | null, dbPath: string) => void) => Promise<string>,
): Promise<void> {
  if (initializing) return;
  initializing = true;
  refusal = null;
  try {
    let dbPath = '';
    const loaded = await locate((location, path) => {
      lastLocation = location;
      lastPath = dbPath = path;
      console.log('🔍 Database path from backend:', path);
      console.log('🔍 Full SQLite connection string:', 'sqlite:' + path);
      console.log('🔍 Normalized path:', path.replace(/\\/g, '/'));
    });
    connection = openHandle(typeof loaded === 'string' && loaded ? loaded : 'sqlite:' + dbPath.replace(/\\/g, '/'));
    await connection.execute(SCHEMA_STATEMENTS, []);
    console.log('✅ Database initialized successfully at:', dbPath);
  } catch (error) {
    console.error('❌ Failed to initialize database:', error);
    throw error;
  } finally {
    initializing = false;
  }
}

/** The open connection; waits for a running initialisation, opens on first use. */
export async function getDatabase(): Promise<Database> {
  if (refusal) return refusingHandle(refusal);
  while (held) await held;
  for (;;) {
    if (connection) return connection;
    if (!initializing) break;
    await pause(POLL_MS);
  }
  try {
    await initDatabase(followConfig ? await configuredLocation() : lastLocation);
    followConfig = false;
  } catch {
    // Already logged by initDatabase; the caller gets the one text below.
  }
  if (!connection) throw new Error('Failed to initialize database');
  return connection;
}

async function configuredLocation(): Promise<string | null> {
  try {
    return (await loadConfig()).storage_location || null;
  } catch {
    return lastLocation;
  }
}

/**
 * Closes every database of the SQL service (other windows' handles go stale
 * until they open again). The folder is remembered for the next open.
 */
export async function closeDatabase(): Promise<void> {
  try {
    await invoke('sql.close', {});
  } finally {
    // Even when the service refused, the next operation opens afresh rather
    // than reusing a handle in an unknown state.
    connection = null;
  }
}

/**
 * Closes the database and keeps every other operation of this window waiting
 * until `work` has settled; `work` opens it again (initDatabase) where it
 * belongs. A failed close ends here, before `work` could touch the file.
 */
export async function whileDatabaseClosed<T>(work: () => Promise<T>): Promise<T> {
  await closeDatabase();
  const run = work();
  const settled = run.then(
    () => undefined,
    () => undefined,
  );
  held = settled;
  try {
    return await run;
  } finally {
    if (held === settled) held = null;
  }
}

// The whole schema as one statement text, run on every open. Every statement
// is CREATE ... IF NOT EXISTS, so running it on an existing database changes
// nothing; there is no schema version and no migration.
//
// note_texts holds the plain-text extract of each leaf's notes, what the
// search matches against, so the window never needs every body at once.
// Whoever writes notes writes the extract in the same batch; the trigger
// drops an extract as soon as its notes change by any other way, and a
// missing extract is computed again from the body when the search needs it.
export const SCHEMA_STATEMENTS = `CREATE TABLE IF NOT EXISTS clients (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS items (
  id TEXT PRIMARY KEY,
  client_id TEXT NOT NULL,
  title TEXT NOT NULL,
  notes TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'todo',
  type_id TEXT NOT NULL,
  follow_up_date TEXT,
  follow_up_contact TEXT NOT NULL DEFAULT '',
  priority TEXT NOT NULL DEFAULT 'none',
  FOREIGN KEY (client_id) REFERENCES clients(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS comments (
  id TEXT PRIMARY KEY,
  item_id TEXT NOT NULL,
  text TEXT NOT NULL,
  timestamp TEXT NOT NULL,
  FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS tags (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS item_tags (
  item_id TEXT NOT NULL,
  tag_id TEXT NOT NULL,
  PRIMARY KEY (item_id, tag_id),
  FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE CASCADE,
  FOREIGN KEY (tag_id) REFERENCES tags(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS templates (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  content TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS note_texts (
  item_id TEXT PRIMARY KEY,
  text TEXT NOT NULL,
  FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE CASCADE
);
CREATE TRIGGER IF NOT EXISTS note_texts_stale AFTER UPDATE OF notes ON items
BEGIN
  DELETE FROM note_texts WHERE item_id = NEW.id;
END;
CREATE INDEX IF NOT EXISTS idx_items_client_id ON items(client_id);
CREATE INDEX IF NOT EXISTS idx_items_status ON items(status);
CREATE INDEX IF NOT EXISTS idx_items_type_id ON items(type_id);
CREATE INDEX IF NOT EXISTS idx_items_follow_up_date ON items(follow_up_date);
CREATE INDEX IF NOT EXISTS idx_comments_item_id ON comments(item_id);
CREATE INDEX IF NOT EXISTS idx_item_tags_item_id ON item_tags(item_id);
CREATE INDEX IF NOT EXISTS idx_item_tags_tag_id ON item_tags(tag_id);
`;

export const TABLE_NAMES = ['clients', 'items', 'comments', 'tags', 'item_tags', 'templates', 'note_texts'] as const;

export const INDEX_NAMES = [
  'idx_items_client_id',
  'idx_items_status',
  'idx_items_type_id',
  'idx_items_follow_up_date',
  'idx_comments_item_id',
  'idx_item_tags_item_id',
  'idx_item_tags_tag_id',
] as const;

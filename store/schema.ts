// The whole schema as one statement text, run on every open. Every statement
// is CREATE ... IF NOT EXISTS, so running it on an existing database changes
// nothing; there is no schema version and no migration.
//
// note_texts holds the plain-text extract of each leaf's notes, what the
// search matches against, so the window never needs every body at once.
// Whoever writes notes writes the extract in the same batch; the trigger
// drops an extract as soon as its notes change by any other way, and a
// missing extract is computed again from the body when the search needs it.
//
// change_log names every leaf, branch and tag some write touched (for a
// leaf: its row, its comments, its tag links, a rename of one of its tags),
// with a number that
// grows with every change: the highest number is the database's change
// counter, and the rows above the number a window last read are what it has
// to read again. The triggers keep it whoever writes, every window alike.
// They update, then insert what is missing, rather than INSERT OR REPLACE:
// a write's own OR IGNORE (addTagToItem) would silently turn a REPLACE in
// its triggers into an IGNORE.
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
CREATE TABLE IF NOT EXISTS change_log (
  kind TEXT NOT NULL,
  id TEXT NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY (kind, id)
);
CREATE INDEX IF NOT EXISTS idx_change_log_seq ON change_log(seq);
CREATE TRIGGER IF NOT EXISTS log_items_insert AFTER INSERT ON items
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = NEW.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', NEW.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = NEW.id);
END;
CREATE TRIGGER IF NOT EXISTS log_items_update AFTER UPDATE ON items
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = OLD.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', OLD.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = OLD.id);
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = NEW.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', NEW.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = NEW.id);
END;
CREATE TRIGGER IF NOT EXISTS log_items_delete AFTER DELETE ON items
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = OLD.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', OLD.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = OLD.id);
END;
CREATE TRIGGER IF NOT EXISTS log_comments_insert AFTER INSERT ON comments
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = NEW.item_id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', NEW.item_id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = NEW.item_id);
END;
CREATE TRIGGER IF NOT EXISTS log_comments_update AFTER UPDATE ON comments
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = OLD.item_id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', OLD.item_id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = OLD.item_id);
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = NEW.item_id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', NEW.item_id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = NEW.item_id);
END;
CREATE TRIGGER IF NOT EXISTS log_comments_delete AFTER DELETE ON comments
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = OLD.item_id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', OLD.item_id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = OLD.item_id);
END;
CREATE TRIGGER IF NOT EXISTS log_item_tags_insert AFTER INSERT ON item_tags
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = NEW.item_id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', NEW.item_id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = NEW.item_id);
END;
CREATE TRIGGER IF NOT EXISTS log_item_tags_delete AFTER DELETE ON item_tags
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'leaf' AND id = OLD.item_id;
  INSERT INTO change_log (kind, id, seq) SELECT 'leaf', OLD.item_id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = OLD.item_id);
END;
CREATE TRIGGER IF NOT EXISTS log_tags_insert AFTER INSERT ON tags
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'tag' AND id = NEW.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'tag', NEW.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'tag' AND id = NEW.id);
END;
CREATE TRIGGER IF NOT EXISTS log_tags_delete AFTER DELETE ON tags
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'tag' AND id = OLD.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'tag', OLD.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'tag' AND id = OLD.id);
END;
CREATE TRIGGER IF NOT EXISTS log_tags_update AFTER UPDATE OF name ON tags
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'tag' AND id = NEW.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'tag', NEW.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'tag' AND id = NEW.id);
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log)
    WHERE kind = 'leaf' AND id IN (SELECT item_id FROM item_tags WHERE tag_id = NEW.id);
  INSERT INTO change_log (kind, id, seq)
    SELECT 'leaf', it.item_id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log) FROM item_tags it
    WHERE it.tag_id = NEW.id AND NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'leaf' AND id = it.item_id);
END;
CREATE TRIGGER IF NOT EXISTS log_clients_insert AFTER INSERT ON clients
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'branch' AND id = NEW.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'branch', NEW.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'branch' AND id = NEW.id);
END;
CREATE TRIGGER IF NOT EXISTS log_clients_update AFTER UPDATE ON clients
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'branch' AND id = OLD.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'branch', OLD.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'branch' AND id = OLD.id);
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'branch' AND id = NEW.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'branch', NEW.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'branch' AND id = NEW.id);
END;
CREATE TRIGGER IF NOT EXISTS log_clients_delete AFTER DELETE ON clients
BEGIN
  UPDATE change_log SET seq = (SELECT MAX(seq) + 1 FROM change_log) WHERE kind = 'branch' AND id = OLD.id;
  INSERT INTO change_log (kind, id, seq) SELECT 'branch', OLD.id, (SELECT COALESCE(MAX(seq), 0) + 1 FROM change_log)
    WHERE NOT EXISTS (SELECT 1 FROM change_log WHERE kind = 'branch' AND id = OLD.id);
END;
CREATE INDEX IF NOT EXISTS idx_items_client_id ON items(client_id);
CREATE INDEX IF NOT EXISTS idx_items_status ON items(status);
CREATE INDEX IF NOT EXISTS idx_items_type_id ON items(type_id);
CREATE INDEX IF NOT EXISTS idx_items_follow_up_date ON items(follow_up_date);
-- The first view reads the newest leafs of one branch: from this index, without
-- walking past each row's body (stored before updated_at) to reach its time.
CREATE INDEX IF NOT EXISTS idx_items_client_updated ON items(client_id, updated_at);
CREATE INDEX IF NOT EXISTS idx_comments_item_id ON comments(item_id);
-- Leaf records carry their last comment (the newest, of equal times the one
-- stored last): one lookup per leaf in this index instead of a sort, and a
-- thread read in its order.
CREATE INDEX IF NOT EXISTS idx_comments_item_time ON comments(item_id, timestamp);
CREATE INDEX IF NOT EXISTS idx_item_tags_item_id ON item_tags(item_id);
CREATE INDEX IF NOT EXISTS idx_item_tags_tag_id ON item_tags(tag_id);
`;

export const TABLE_NAMES = ['clients', 'items', 'comments', 'tags', 'item_tags', 'templates', 'note_texts', 'change_log'] as const;

export const INDEX_NAMES = [
  'idx_items_client_id',
  'idx_items_status',
  'idx_items_type_id',
  'idx_items_follow_up_date',
  'idx_items_client_updated',
  'idx_comments_item_id',
  'idx_comments_item_time',
  'idx_item_tags_item_id',
  'idx_item_tags_tag_id',
] as const;

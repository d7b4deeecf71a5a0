/*
 * Implements the storage commands: the database file or storage folder of a location, moving the
 * database between locations, and opening a folder in the system file browser. Locations pass
 * through resolve_db_path, which creates the storage folder, so even the path queries can create
 * directories. move_database runs its checks before writing anything: source present, destination
 * folder made, not the same file, no SQLite sidecar beside either file; only then does it copy and
 * delete the source. The registered move command also refuses while the in_use callback reports an
 * open database.
 */
#include "db/storage_commands.h"

#include <filesystem>

#include "db/storage_paths.h"
#include "lib/core/config_commands.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/process.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) { return quote_path(path_text(path)); }

// A non-object args, a missing argument, null and any non-string value all give nullopt, which the
// path functions take as the default location.
std::optional<std::string> text_or_null_arg(const json& args, const char* name) {
  if (!args.is_object()) return std::nullopt;
  auto it = args.find(name);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Appends to the whole file name rather than replacing the extension: "vantrel.db" with "-wal"
// gives "vantrel.db-wal".
fs::path with_suffix(const fs::path& path, const std::string& suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

// SQLite keeps committed pages in "-wal" and the undo copy of an unfinished
// transaction in "-journal". Either one beside a database file belongs to that
// file: copying the main file without it loses or corrupts data, and one left
// beside the destination would be applied to the file we put there. Returns
// the name of the first one found.
std::optional<std::string> sqlite_sidecar_beside(const fs::path& database) {
  for (const char* suffix : {"-wal", "-journal"}) {
    fs::path sidecar = with_suffix(database, suffix);
    std::error_code ec;
    // symlink_status makes a dangling link with the sidecar's name count as present; a status that
    // cannot be read counts as absent.
    if (fs::exists(fs::symlink_status(sidecar, ec))) return sidecar.filename().string();
  }
  return std::nullopt;
}

}  // namespace

CallResult get_database_path(const std::optional<std::string>& storage_location) {
  PathOutcome db = resolve_db_path(storage_location);
  if (!db.ok()) return CallResult::failure(db.error);
  return CallResult::success(path_text(db.path));
}

CallResult get_storage_path(platform::ValueStore& store) {
  CallResult config = load_config(store);
  if (!config.ok) return config;
  const json& location = config.value["storage_location"];
  // A null or missing storage_location means the default folder; an empty string is passed on as
  // it is.
  PathOutcome db = resolve_db_path(location.is_string() ? std::optional(location.get<std::string>()) : std::nullopt);
  if (!db.ok()) return CallResult::failure(db.error);
  // An empty location resolves to the bare name "vantrel.db", which has no parent, so this call
  // fails with the text below instead of answering an empty folder.
  if (!db.path.has_parent_path()) return CallResult::failure("Failed to get storage directory");
  return CallResult::success(path_text(db.path.parent_path()));
}

CallResult move_database(const std::optional<std::string>& old_location,
                         const std::optional<std::string>& new_location) {
  PathOutcome old_db = resolve_db_path(old_location);
  if (!old_db.ok()) return CallResult::failure(old_db.error);
  PathOutcome new_db = resolve_db_path(new_location);
  if (!new_db.ok()) return CallResult::failure(new_db.error);
  const fs::path& from = old_db.path;
  const fs::path& to = new_db.path;

  std::error_code ec;
  // An error while checking is returned rather than read as absent, so an unreadable source is
  // never taken for nothing to move.
  bool present = fs::exists(from, ec);
  if (ec) return CallResult::failure("Failed to copy database file: " + ec.message());
  if (!present) {
    log_line("No existing database found at " + quoted(from) + ", nothing to move");
    // Nothing is copied or deleted here; the new location's folder may still have been created by
    // resolve_db_path above.
    return CallResult::success();
  }

  // A bare file name such as the empty location's "vantrel.db" has no parent, and nothing is
  // created for it.
  if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
  if (ec) return CallResult::failure("Failed to create directory for new database location: " + ec.message());

  // Decided before anything is written: copying a file onto itself would
  // truncate it, and deleting the "old" one afterwards would delete the data.
  if (fs::equivalent(from, to, ec))
    return CallResult::failure("Failed to copy database file: the old and the new location are the same file");
  if (auto sidecar = sqlite_sidecar_beside(from))
    return CallResult::failure(
        "Failed to copy database file: the database is still in use or was not closed cleanly (" + *sidecar +
        " exists beside it)");
  if (auto sidecar = sqlite_sidecar_beside(to))
    return CallResult::failure("Failed to copy database file: the destination folder holds " + *sidecar +
                               " of another database; remove it or choose another folder");

  // A database file already at the destination is replaced by the copy.
  std::string error = platform::error_text(platform::copy_and_replace(from, to));
  if (!error.empty()) return CallResult::failure("Failed to copy database file: " + error);
  log_line("Database copied from " + quoted(from) + " to " + quoted(to));

  // Deletion comes only after a successful copy; if it fails, the data is in both places and the
  // call still reports failure.
  fs::remove(from, ec);
  if (ec) return CallResult::failure("Failed to delete old database file: " + ec.message());
  log_line("Old database file deleted from " + quoted(from));
  return CallResult::success();
}

CallResult open_in_explorer(const std::string& path) {
  // An empty error text means the folder was opened.
  std::string error = platform::open_folder(path);
  if (!error.empty()) return CallResult::failure("Failed to open folder: " + error);
  return CallResult::success();
}

void register_storage_commands(CommandRouter& router, platform::ValueStore& store, DatabaseInUse in_use) {
  platform::ValueStore* s = &store;
  router.add({"get_database_path",
              {{"storageLocation", ArgKind::TextOrNull}},
              Access::Everyone,
              [](const json& args, const CallContext&, Reply reply) {
                reply(get_database_path(text_or_null_arg(args, "storageLocation")));
              }});
  router.add({"get_storage_path", {}, Access::Everyone, [s](const json&, const CallContext&, Reply reply) {
                reply(get_storage_path(*s));
              }});
  router.add({"move_database",
              {{"oldLocation", ArgKind::TextOrNull}, {"newLocation", ArgKind::TextOrNull}},
              Access::Everyone,
              [in_use](const json& args, const CallContext&, Reply reply) {
                // With no callback given this check is skipped; it lives here, so direct calls of
                // move_database never consult it.
                if (in_use && in_use())
                  return reply(CallResult::failure(
                      "Failed to copy database file: the database is still open in a window; close it before moving"));
                reply(move_database(text_or_null_arg(args, "oldLocation"), text_or_null_arg(args, "newLocation")));
              }});
  router.add({"open_in_explorer",
              {{"path", ArgKind::Text}},
              Access::Everyone,
              [](const json& args, const CallContext&, Reply reply) {
                reply(open_in_explorer(args.at("path").get<std::string>()));
              }});
}

}  // namespace vantrel

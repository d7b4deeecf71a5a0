// The SQL service every window uses: SQLite databases addressed by their
// connection text ("sqlite:" + path). One open database per connection text,
// shared by every caller in the process.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "lib/core/command_router.h"

struct sqlite3;

namespace vantrel {

enum class RowForm { Objects, Lists };

class SqlService {
 public:
  SqlService() = default;
  SqlService(const SqlService&) = delete;
  SqlService& operator=(const SqlService&) = delete;
  ~SqlService();

  // Opens (creating the file when missing) or reuses; result: the connection text.
  CallResult load(const std::string& db);
  // Runs every statement of `query`; `values` bind to the "?" of the first.
  // Result: {"rowsAffected", "lastInsertId"}.
  CallResult execute(const std::string& db, const std::string& query, const json& values);
  // Runs `statements` (a list of {"query", "values"}) in one transaction:
  // all of them or, when one fails, none. Nothing else runs on the
  // connection in between. Result: {"rowsAffected", "lastInsertId"}.
  CallResult batch(const std::string& db, const json& statements);
  // Result: rows as objects keyed by column name, in column order, written
  // directly as JSON text (CallResult::value_text): start-up reads run to
  // tens of MB, and building them as json values first doubled the time.
  // RowForm::Lists gives {"columns": [names], "rows": [[values]]} instead:
  // the same rows without every name repeated in every row, for the
  // large reads (a third of their bytes, and parsed faster).
  CallResult select_text(const std::string& db, const std::string& query, const json& values,
                         RowForm form = RowForm::Objects);
  // Closes one database, or every one when `db` is nullopt. Result: true.
  CallResult close(const std::optional<std::string>& db);
  // True while any database is open.
  bool any_open() const;

 private:
  sqlite3* find(const std::string& db) const;
  static std::string run(sqlite3* handle, const std::string& query, const json& values, std::int64_t& rows_affected);

  // Held for every use of an open handle: the handles are opened without
  // SQLite's own locking, so nothing else may touch them.
  mutable std::mutex mutex_;
  std::map<std::string, sqlite3*> open_;
};

// sql.load, sql.execute, sql.batch, sql.select, sql.close (app windows only).
void register_sql_service(CommandRouter& router, SqlService& sql);

}  // namespace vantrel

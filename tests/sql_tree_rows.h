// Rows of a query built as json values, one per column, on a connection of
// its own: the plain, obviously right reading that the SQL service's text
// writer is checked against (tests) and timed against (bench).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/core/command_router.h"

namespace vantrel::oracle {

inline json tree_column(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
      json list = json::array();
      for (int k = 0, n = sqlite3_column_bytes(stmt, i); k < n; ++k) list.push_back(bytes[k]);
      return list;
    }
    default:
      return nullptr;
  }
}

// `db` is a connection text ("sqlite:" + path) or a plain path.
inline CallResult tree_rows(const std::string& db, const std::string& query) {
  const std::string path = db.rfind("sqlite:", 0) == 0 ? db.substr(7) : db;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(handle);
    return CallResult::failure("cannot open " + path);
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(handle, query.c_str(), static_cast<int>(query.size()), &stmt, nullptr) != SQLITE_OK) {
    CallResult failed = CallResult::failure(sqlite3_errmsg(handle));
    sqlite3_close(handle);
    return failed;
  }
  json rows = json::array();
  if (stmt) {
    const int columns = sqlite3_column_count(stmt);
    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i) names.emplace_back(sqlite3_column_name(stmt, i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      json row = json::object();
      for (int i = 0; i < columns; ++i) row[names[i]] = tree_column(stmt, i);
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
      CallResult failed = CallResult::failure(sqlite3_errmsg(handle));
      sqlite3_close(handle);
      return failed;
    }
  }
  sqlite3_close(handle);
  return CallResult::success(std::move(rows));
}

}  // namespace vantrel::oracle

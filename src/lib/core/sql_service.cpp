#include "lib/core/sql_service.h"

#include <sqlite3.h>

#include <memory>

namespace vantrel {

namespace {

constexpr std::string_view kScheme = "sqlite:";

std::string not_loaded(const std::string& db) { return "Database " + db + " is not loaded"; }

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

std::string bind_values(sqlite3* handle, sqlite3_stmt* stmt, const json& values) {
  if (values.is_null()) return {};
  int count = sqlite3_bind_parameter_count(stmt);
  if (static_cast<int>(values.size()) > count)
    return "Statement has " + std::to_string(count) + " placeholders but " + std::to_string(values.size()) +
           " values were given";
  int index = 1;
  for (const json& v : values) {
    int rc;
    if (v.is_null()) rc = sqlite3_bind_null(stmt, index);
    else if (v.is_boolean()) rc = sqlite3_bind_int(stmt, index, v.get<bool>() ? 1 : 0);
    else if (v.is_number_integer() && v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      rc = u > static_cast<std::uint64_t>(INT64_MAX) ? sqlite3_bind_double(stmt, index, static_cast<double>(u))
                                                     : sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(u));
    } else if (v.is_number_integer()) rc = sqlite3_bind_int64(stmt, index, v.get<std::int64_t>());
    else if (v.is_number_float()) rc = sqlite3_bind_double(stmt, index, v.get<double>());
    else if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      // Lists and objects are stored as their JSON text.
      std::string text = v.dump();
      rc = sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) return sqlite3_errmsg(handle);
    ++index;
  }
  return {};
}

json column_value(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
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
    default: return nullptr;
  }
}

}  // namespace

SqlService::~SqlService() { close(std::nullopt); }

sqlite3* SqlService::find(const std::string& db) const {
  auto it = open_.find(db);
  return it == open_.end() ? nullptr : it->second;
}

CallResult SqlService::load(const std::string& db) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (find(db)) return CallResult::success(db);
  if (db.compare(0, kScheme.size(), kScheme) != 0 || db.size() == kScheme.size())
    return CallResult::failure("Failed to load database " + db + ": the connection text must be \"sqlite:\" followed by a path");
  std::string path = db.substr(kScheme.size());
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    sqlite3_close_v2(handle);
    return CallResult::failure("Failed to load database " + db + ": " + reason);
  }
  // A second Vantrel process may hold the file for a moment: wait instead of failing.
  sqlite3_busy_timeout(handle, 5000);
  char* error = nullptr;
  if (sqlite3_exec(handle, "PRAGMA foreign_keys = ON;", nullptr, nullptr, &error) != SQLITE_OK) {
    std::string reason = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close_v2(handle);
    return CallResult::failure("Failed to load database " + db + ": " + reason);
  }
  open_[db] = handle;
  return CallResult::success(db);
}

CallResult SqlService::execute(const std::string& db, const std::string& query, const json& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3* handle = find(db);
  if (!handle) return CallResult::failure(not_loaded(db));

  std::int64_t rows_affected = 0;
  const char* rest = query.c_str();
  const char* end = rest + query.size();
  bool first = true;
  while (rest < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, rest, static_cast<int>(end - rest), &raw, &tail) != SQLITE_OK)
      return CallResult::failure(sqlite3_errmsg(handle));
    Statement stmt(raw);
    rest = tail;
    if (!stmt) continue;  // only whitespace or a comment left
    if (first) {
      std::string problem = bind_values(handle, stmt.get(), values);
      if (!problem.empty()) return CallResult::failure(problem);
      first = false;
    }
    sqlite3_int64 before = sqlite3_total_changes64(handle);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return CallResult::failure(sqlite3_errmsg(handle));
    // sqlite3_changes keeps the count of the last INSERT/UPDATE/DELETE, so
    // only count it for statements that changed something.
    if (sqlite3_total_changes64(handle) != before) rows_affected += sqlite3_changes64(handle);
  }
  json result = json::object();
  result["rowsAffected"] = rows_affected;
  result["lastInsertId"] = static_cast<std::int64_t>(sqlite3_last_insert_rowid(handle));
  return CallResult::success(std::move(result));
}

CallResult SqlService::select(const std::string& db, const std::string& query, const json& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3* handle = find(db);
  if (!handle) return CallResult::failure(not_loaded(db));

  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(handle, query.c_str(), static_cast<int>(query.size()), &raw, nullptr) != SQLITE_OK)
    return CallResult::failure(sqlite3_errmsg(handle));
  Statement stmt(raw);
  json rows = json::array();
  if (!stmt) return CallResult::success(std::move(rows));
  std::string problem = bind_values(handle, stmt.get(), values);
  if (!problem.empty()) return CallResult::failure(problem);

  int columns = sqlite3_column_count(stmt.get());
  std::vector<std::string> names;
  names.reserve(columns);
  for (int i = 0; i < columns; ++i) names.emplace_back(sqlite3_column_name(stmt.get(), i));
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    json row = json::object();
    for (int i = 0; i < columns; ++i) row[names[i]] = column_value(stmt.get(), i);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) return CallResult::failure(sqlite3_errmsg(handle));
  return CallResult::success(std::move(rows));
}

CallResult SqlService::close(const std::optional<std::string>& db) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db) {
    auto it = open_.find(*db);
    if (it != open_.end()) {
      sqlite3_close_v2(it->second);
      open_.erase(it);
    }
  } else {
    for (auto& [_, handle] : open_) sqlite3_close_v2(handle);
    open_.clear();
  }
  return CallResult::success(true);
}

void register_sql_service(CommandRouter& router, SqlService& sql) {
  router.add({"sql.load", {{"db", ArgKind::Text}}, Access::AppWindows,
              [&sql](const json& args, const CallContext&, Reply reply) {
                reply(sql.load(args["db"].get<std::string>()));
              }});
  auto values_of = [](const json& args) -> json {
    auto it = args.find("values");
    return it == args.end() ? json() : *it;
  };
  router.add({"sql.execute", {{"db", ArgKind::Text}, {"query", ArgKind::Text}, {"values", ArgKind::OptionalAny}},
              Access::AppWindows, [&sql, values_of](const json& args, const CallContext&, Reply reply) {
                json values = values_of(args);
                if (!values.is_null() && !values.is_array())
                  return reply(CallResult::failure("Command sql.execute refused: argument \"values\" must be an array"));
                reply(sql.execute(args["db"].get<std::string>(), args["query"].get<std::string>(), values));
              }});
  router.add({"sql.select", {{"db", ArgKind::Text}, {"query", ArgKind::Text}, {"values", ArgKind::OptionalAny}},
              Access::AppWindows, [&sql, values_of](const json& args, const CallContext&, Reply reply) {
                json values = values_of(args);
                if (!values.is_null() && !values.is_array())
                  return reply(CallResult::failure("Command sql.select refused: argument \"values\" must be an array"));
                reply(sql.select(args["db"].get<std::string>(), args["query"].get<std::string>(), values));
              }});
  router.add({"sql.close", {{"db", ArgKind::TextOrNull}}, Access::AppWindows,
              [&sql](const json& args, const CallContext&, Reply reply) {
                auto it = args.find("db");
                std::optional<std::string> db;
                if (it != args.end() && it->is_string()) db = it->get<std::string>();
                reply(sql.close(db));
              }});
}

}  // namespace vantrel

#include "lib/core/sql_service.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/log.h"

namespace vantrel {

namespace {

constexpr std::string_view kScheme = "sqlite:";

std::string not_loaded(const std::string& db) { return "Database " + db + " is not loaded"; }

// SQLite stops reading a query or a file name at a NUL: a query would be cut
// short (or never get past it) and a path would name another file.
bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }
const char* const kNulInQuery = "The query must not contain a NUL character";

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
    if (v.is_null())
      rc = sqlite3_bind_null(stmt, index);
    else if (v.is_boolean())
      rc = sqlite3_bind_int(stmt, index, v.get<bool>() ? 1 : 0);
    else if (v.is_number_integer() && v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      rc = u > static_cast<std::uint64_t>(INT64_MAX) ? sqlite3_bind_double(stmt, index, static_cast<double>(u))
                                                     : sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(u));
    } else if (v.is_number_integer())
      rc = sqlite3_bind_int64(stmt, index, v.get<std::int64_t>());
    else if (v.is_number_float())
      rc = sqlite3_bind_double(stmt, index, v.get<double>());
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

// Bytes that go into a JSON string as they are.
struct PlainTable {
  bool bytes[256] = {};
  constexpr PlainTable() {
    for (int c = 0x20; c < 0x80; ++c) bytes[c] = c != '"' && c != '\\';
  }
  constexpr bool operator[](unsigned char c) const { return bytes[c]; }
};
constexpr PlainTable kPlain{};

// Writes JSON text straight from SQLite's column buffers. A start-up read is
// tens of MB of note bodies: a tree of json values first and text after
// would copy every byte twice and allocate per cell.
class JsonTextWriter {
 public:
  std::string take() { return std::move(out_); }

  void raw(std::string_view s) {
    room(s.size());
    out_.append(s);
  }
  void raw(char c) {
    room(1);
    out_.push_back(c);
  }

  // A JSON string in plain ASCII: other characters as \u escapes, invalid
  // UTF-8 as U+FFFD (one per maximal invalid subpart, as the json library's
  // replace mode writes it). Pages turn pure ASCII into strings about twice
  // as fast as UTF-8 (measured on a 50 MB answer), for 2% more bytes.
  void string(const unsigned char* p, std::size_t n) {
    room(n + 2);
    out_.push_back('"');
    std::size_t done = 0, i = 0;  // p[done, i) is still to be copied as it is
    while ((i = next_special(p, i, n)) < n) {
      unsigned char c = p[i];
      out_.append(reinterpret_cast<const char*>(p + done), i - done);
      if (c < 0x80) {
        escape(c);
        ++i;
      } else if (std::size_t len = valid_sequence(p + i, n - i)) {
        code_point(decode(p + i, len));
        i += len;
      } else {
        code_point(0xFFFD);
        i += invalid_subpart(p + i, n - i);
      }
      done = i;
    }
    out_.append(reinterpret_cast<const char*>(p + done), n - done);
    raw('"');
  }

  void integer(std::int64_t v) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    raw(std::string_view(buf, end - buf));
  }

  void real(double v) {
    if (!std::isfinite(v)) return raw("null");
    char buf[40];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    std::string_view text(buf, end - buf);
    raw(text);
    // Keep it a floating-point number for readers that tell them apart.
    if (text.find_first_of(".e") == std::string_view::npos) raw(".0");
  }

 private:
  // Grows geometrically so appending tens of MB stays linear.
  void room(std::size_t more) {
    std::size_t need = out_.size() + more;
    if (need > out_.capacity()) out_.reserve(std::max(need, out_.capacity() * 2));
  }

  void escape(unsigned char c) {
    switch (c) {
      case '"':
        return raw("\\\"");
      case '\\':
        return raw("\\\\");
      case '\b':
        return raw("\\b");
      case '\f':
        return raw("\\f");
      case '\n':
        return raw("\\n");
      case '\r':
        return raw("\\r");
      case '\t':
        return raw("\\t");
      default:
        unit(c);
    }
  }

  static char32_t decode(const unsigned char* p, std::size_t len) {
    if (len == 2) return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    if (len == 3) return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
  }

  void code_point(char32_t cp) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }

  void unit(char32_t u) {
    static constexpr char hex[] = "0123456789abcdef";
    char buf[6] = {'\\', 'u', hex[(u >> 12) & 15], hex[(u >> 8) & 15], hex[(u >> 4) & 15], hex[u & 15]};
    raw(std::string_view(buf, 6));
  }

  // Position of the first byte at or after i that is not plain printable
  // ASCII (n if none), eight bytes at a time: note bodies are long runs of
  // prose between quotes.
  static std::size_t next_special(const unsigned char* p, std::size_t i, std::size_t n) {
    static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");
    constexpr std::uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    auto has_zero = [](std::uint64_t v) { return (v - ones) & ~v & high; };
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      // Bytes >= 0x80, < 0x20, '"' and '\\'. A borrow can only mark bytes
      // above a real hit, so the lowest mark is exact.
      std::uint64_t hits =
          (w & high) | ((w - ones * 0x20) & ~w & high) | has_zero(w ^ (ones * '"')) | has_zero(w ^ (ones * '\\'));
      if (hits) return i + (std::countr_zero(hits) >> 3);
    }
    while (i < n && kPlain[p[i]]) ++i;
    return i;
  }

  // Length of the well-formed sequence starting at p, or 0.
  static std::size_t valid_sequence(const unsigned char* p, std::size_t n) {
    std::size_t len = sequence_length(p[0]);
    if (len == 0 || len > n) return 0;
    for (std::size_t k = 1; k < len; ++k)
      if (!continues(p[0], k, p[k])) return 0;
    return len;
  }

  // How many bytes one U+FFFD replaces: the lead byte plus the continuation
  // bytes that still form a valid prefix.
  static std::size_t invalid_subpart(const unsigned char* p, std::size_t n) {
    std::size_t len = sequence_length(p[0]);
    if (len == 0) return 1;
    std::size_t k = 1;
    while (k < len && k < n && continues(p[0], k, p[k])) ++k;
    return k;
  }

  static std::size_t sequence_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
  }

  // Whether byte `b` may stand at position `k` after `lead` (no overlong
  // forms, no surrogates, nothing above U+10FFFF).
  static bool continues(unsigned char lead, std::size_t k, unsigned char b) {
    if (k == 1) {
      if (lead == 0xE0) return b >= 0xA0 && b <= 0xBF;
      if (lead == 0xED) return b >= 0x80 && b <= 0x9F;
      if (lead == 0xF0) return b >= 0x90 && b <= 0xBF;
      if (lead == 0xF4) return b >= 0x80 && b <= 0x8F;
    }
    return b >= 0x80 && b <= 0xBF;
  }

  std::string out_;
};

void write_column(JsonTextWriter& out, sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return out.integer(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return out.real(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      return out.string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
      int n = sqlite3_column_bytes(stmt, i);
      out.raw('[');
      for (int k = 0; k < n; ++k) {
        if (k) out.raw(',');
        out.integer(bytes[k]);
      }
      return out.raw(']');
    }
    default:
      return out.raw("null");
  }
}

// One key of a result row: its quoted name and the column its value comes
// from. A name given twice keeps its first place and the last column's
// value, as an object built key by key would.
struct RowKey {
  std::string quoted;
  int column;
  std::string name;
};

std::vector<RowKey> row_keys(sqlite3_stmt* stmt) {
  std::vector<RowKey> keys;
  std::vector<std::string> names;
  for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    std::string text = name ? name : "";
    auto seen = std::find(names.begin(), names.end(), text);
    if (seen != names.end()) {
      keys[seen - names.begin()].column = i;
      continue;
    }
    JsonTextWriter quoted;
    quoted.raw(keys.empty() ? '{' : ',');
    quoted.string(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    quoted.raw(':');
    keys.push_back({quoted.take(), i, text});
    names.push_back(std::move(text));
  }
  return keys;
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
    return CallResult::failure("Failed to load database " + db +
                               ": the connection text must be \"sqlite:\" followed by a path");
  std::string path = db.substr(kScheme.size());
  if (has_nul(path)) return CallResult::failure("Failed to load database: the path contains a NUL character");
  sqlite3* handle = nullptr;
  // Every use of a handle holds mutex_, so SQLite's own per-connection lock
  // would only be taken and released again around each call: three times
  // per cell of a result, about a fifth of the instructions of a large read.
  int rc =
      sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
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
  // Where the notes are is worth a line in the terminal (browser mode's only view of it).
  log_line("Notes are stored in " + quote_path(path));
  return CallResult::success(db);
}

// Runs every statement of `query` on `handle`, binding `values` to the first.
// Returns the error text, or "" with `rows_affected` increased.
std::string SqlService::run(sqlite3* handle, const std::string& query, const json& values,
                            std::int64_t& rows_affected) {
  if (has_nul(query)) return kNulInQuery;
  const char* rest = query.c_str();
  const char* end = rest + query.size();
  bool first = true;
  while (rest < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, rest, static_cast<int>(end - rest), &raw, &tail) != SQLITE_OK)
      return sqlite3_errmsg(handle);
    Statement stmt(raw);
    // A statement that consumed nothing would be prepared again forever.
    if (!tail || tail <= rest) break;
    rest = tail;
    if (!stmt) continue;  // only whitespace or a comment left
    if (first) {
      std::string problem = bind_values(handle, stmt.get(), values);
      if (!problem.empty()) return problem;
      first = false;
    }
    sqlite3_int64 before = sqlite3_total_changes64(handle);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return sqlite3_errmsg(handle);
    // sqlite3_changes keeps the count of the last INSERT/UPDATE/DELETE, so
    // only count it for statements that changed something.
    if (sqlite3_total_changes64(handle) != before) rows_affected += sqlite3_changes64(handle);
  }
  return {};
}

CallResult SqlService::execute(const std::string& db, const std::string& query, const json& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3* handle = find(db);
  if (!handle) return CallResult::failure(not_loaded(db));
  std::int64_t rows_affected = 0;
  std::string problem = run(handle, query, values, rows_affected);
  if (!problem.empty()) return CallResult::failure(problem);
  json result = json::object();
  result["rowsAffected"] = rows_affected;
  result["lastInsertId"] = static_cast<std::int64_t>(sqlite3_last_insert_rowid(handle));
  return CallResult::success(std::move(result));
}

namespace {

// Refuses transaction control inside a batch: a COMMIT or ROLLBACK there
// would end the batch's own transaction half way.
int refuse_transaction_control(void*, int action, const char*, const char*, const char*, const char*) {
  return action == SQLITE_TRANSACTION ? SQLITE_DENY : SQLITE_OK;
}

}  // namespace

CallResult SqlService::batch(const std::string& db, const json& statements) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3* handle = find(db);
  if (!handle) return CallResult::failure(not_loaded(db));
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const json& s = statements[i];
    auto query = s.is_object() ? s.find("query") : s.end();
    auto values = s.is_object() ? s.find("values") : s.end();
    if (!s.is_object() || query == s.end() || !query->is_string() ||
        (values != s.end() && !values->is_null() && !values->is_array()))
      return CallResult::failure("Statement " + std::to_string(i + 1) +
                                 " of the batch must be {\"query\": text, \"values\": array}");
  }
  // A transaction left open by a plain execute would swallow ours: the
  // batch could then not roll back alone.
  if (!sqlite3_get_autocommit(handle))
    return CallResult::failure("Batch refused: a transaction is already open on " + db);
  std::int64_t rows_affected = 0;
  std::string problem = run(handle, "BEGIN IMMEDIATE", json(), rows_affected);
  if (!problem.empty()) return CallResult::failure("Batch could not start: " + problem);
  sqlite3_set_authorizer(handle, refuse_transaction_control, nullptr);
  for (std::size_t i = 0; i < statements.size() && problem.empty(); ++i) {
    const json& s = statements[i];
    auto values = s.find("values");
    problem =
        run(handle, s["query"].get_ref<const std::string&>(), values == s.end() ? json() : *values, rows_affected);
    if (!problem.empty())
      problem = "Statement " + std::to_string(i + 1) + " of " + std::to_string(statements.size()) +
                " failed, nothing was written: " + problem;
  }
  sqlite3_set_authorizer(handle, nullptr, nullptr);
  std::int64_t ignored = 0;
  if (problem.empty()) {
    std::string failed = run(handle, "COMMIT", json(), ignored);
    if (failed.empty()) {
      json result = json::object();
      result["rowsAffected"] = rows_affected;
      result["lastInsertId"] = static_cast<std::int64_t>(sqlite3_last_insert_rowid(handle));
      return CallResult::success(std::move(result));
    }
    problem = "Batch could not be committed, nothing was written: " + failed;
  }
  // Some errors (a full disk, an interrupted statement) roll back by
  // themselves; only roll back what is still open.
  if (!sqlite3_get_autocommit(handle)) run(handle, "ROLLBACK", json(), ignored);
  return CallResult::failure(problem);
}

CallResult SqlService::select_text(const std::string& db, const std::string& query, const json& values, RowForm form) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3* handle = find(db);
  if (!handle) return CallResult::failure(not_loaded(db));
  if (has_nul(query)) return CallResult::failure(kNulInQuery);

  const bool lists = form == RowForm::Lists;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(handle, query.c_str(), static_cast<int>(query.size()), &raw, nullptr) != SQLITE_OK)
    return CallResult::failure(sqlite3_errmsg(handle));
  Statement stmt(raw);
  if (!stmt) return CallResult::success_text(lists ? R"({"columns":[],"rows":[]})" : "[]");
  std::string problem = bind_values(handle, stmt.get(), values);
  if (!problem.empty()) return CallResult::failure(problem);

  // Lists carry the same columns as the objects would (a name given twice
  // once, with its last value), so either form means the same rows.
  const std::vector<RowKey> keys = row_keys(stmt.get());
  JsonTextWriter out;
  if (lists) {
    out.raw(R"({"columns":[)");
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (k) out.raw(',');
      out.string(reinterpret_cast<const unsigned char*>(keys[k].name.data()), keys[k].name.size());
    }
    out.raw(R"(],"rows":[)");
  } else {
    out.raw('[');
  }
  bool first = true;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (!first) out.raw(',');
    first = false;
    if (lists) {
      out.raw('[');
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k) out.raw(',');
        write_column(out, stmt.get(), keys[k].column);
      }
      out.raw(']');
      continue;
    }
    if (keys.empty()) out.raw('{');
    for (const RowKey& key : keys) {
      out.raw(key.quoted);
      write_column(out, stmt.get(), key.column);
    }
    out.raw('}');
  }
  if (rc != SQLITE_DONE) return CallResult::failure(sqlite3_errmsg(handle));
  out.raw(lists ? "]}" : "]");
  return CallResult::success_text(out.take());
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

bool SqlService::any_open() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !open_.empty();
}

void register_sql_service(CommandRouter& router, SqlService& sql) {
  router.add(
      {"sql.load",
       {{"db", ArgKind::Text}},
       Access::AppWindows,
       [&sql](const json& args, const CallContext&, Reply reply) { reply(sql.load(args["db"].get<std::string>())); }});
  auto values_of = [](const json& args) -> json {
    auto it = args.find("values");
    return it == args.end() ? json() : *it;
  };
  router.add({"sql.execute",
              {{"db", ArgKind::Text}, {"query", ArgKind::Text}, {"values", ArgKind::OptionalAny}},
              Access::AppWindows,
              [&sql, values_of](const json& args, const CallContext&, Reply reply) {
                json values = values_of(args);
                if (!values.is_null() && !values.is_array())
                  return reply(
                      CallResult::failure("Command sql.execute refused: argument \"values\" must be an array"));
                reply(sql.execute(args["db"].get<std::string>(), args["query"].get<std::string>(), values));
              }});
  router.add({"sql.batch",
              {{"db", ArgKind::Text}, {"statements", ArgKind::Array}},
              Access::AppWindows,
              [&sql](const json& args, const CallContext&, Reply reply) {
                reply(sql.batch(args["db"].get<std::string>(), args["statements"]));
              }});
  router.add({"sql.select",
              {{"db", ArgKind::Text},
               {"query", ArgKind::Text},
               {"values", ArgKind::OptionalAny},
               {"form", ArgKind::TextOrNull}},
              Access::AppWindows,
              [&sql, values_of](const json& args, const CallContext&, Reply reply) {
                json values = values_of(args);
                if (!values.is_null() && !values.is_array())
                  return reply(CallResult::failure("Command sql.select refused: argument \"values\" must be an array"));
                auto form = args.find("form");
                RowForm rows = RowForm::Objects;
                if (form != args.end() && form->is_string()) {
                  if (*form == "lists")
                    rows = RowForm::Lists;
                  else if (*form != "objects")
                    return reply(CallResult::failure(
                        "Command sql.select refused: argument \"form\" must be \"objects\" or \"lists\""));
                }
                reply(sql.select_text(args["db"].get<std::string>(), args["query"].get<std::string>(), values, rows));
              }});
  router.add({"sql.close",
              {{"db", ArgKind::TextOrNull}},
              Access::AppWindows,
              [&sql](const json& args, const CallContext&, Reply reply) {
                auto it = args.find("db");
                std::optional<std::string> db;
                if (it != args.end() && it->is_string()) db = it->get<std::string>();
                reply(sql.close(db));
              }});
}

}  // namespace vantrel

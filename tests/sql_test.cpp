// The SQL service on real SQLite files in a temporary folder, called through
// the router as the pages call it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "lib/core/sql_service.h"
#include "sql_tree_rows.h"

namespace fs = std::filesystem;

namespace vantrel {
namespace {

// Each test gets its own folder, named after the process id and the test name, so concurrent runs
// do not share files. db_ is the connection text: "sqlite:" followed by the file path.
class SqlServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vantrel-sql-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears any folder left behind by an earlier run with the same pid and test name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = "sqlite:" + (dir_ / "vantrel.db").string();
    // router_ is declared after sql_, so it is destroyed first and the registered commands never
    // outlive the service they call.
    register_sql_service(router_, sql_);
  }
  void TearDown() override {
    // Closes the service's connection with no database named, before the folder and its file are
    // removed.
    sql_.close(std::nullopt);
    fs::remove_all(dir_);
  }

  // Returns whatever the reply callback stored by the time dispatch returns. A command that has
  // not replied by then leaves the "no reply" failure.
  CallResult call(const std::string& name, const json& args, const std::string& label = "main") {
    CallResult out = CallResult::failure("no reply");
    router_.dispatch(name, args, CallContext{label, Transport::InProcess}, [&](CallResult r) { out = std::move(r); });
    return out;
  }
  // A failure marks the test failed but still returns the parsed value, so the test keeps running.
  json ok(const std::string& name, const json& args, const std::string& label = "main") {
    CallResult r = call(name, args, label);
    EXPECT_TRUE(r.ok) << name << ": " << r.error;
    return r.parsed_value();
  }

  fs::path dir_;
  std::string db_;
  SqlService sql_;
  CommandRouter router_;
};

// Lists-form rows ({"columns", "rows"}) as the objects they stand for.
json as_objects(const json& lists) {
  json rows = json::array();
  for (const json& values : lists.at("rows")) {
    json row = json::object();
    for (std::size_t i = 0; i < values.size(); ++i) row[lists.at("columns").at(i).get<std::string>()] = values[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

// Two tables joined by a cascading foreign key, plus an index. IF NOT EXISTS lets the text run
// more than once. The trailing comment checks that text after the last statement does not break
// multi-statement execution.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS clients (id TEXT PRIMARY KEY, name TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS items (
    id TEXT PRIMARY KEY,
    client_id TEXT NOT NULL REFERENCES clients(id) ON DELETE CASCADE,
    title TEXT, rank INTEGER, score REAL, done INTEGER);
  -- trailing comment after the last statement
  CREATE INDEX IF NOT EXISTS idx_items_client ON items(client_id);
)";

TEST_F(SqlServiceTest, LoadCreatesFileAndRunsSchemaText) {
  // sql.load answers with the connection text it was given.
  EXPECT_EQ(ok("sql.load", {{"db", db_}}), db_);
  EXPECT_TRUE(fs::exists(dir_ / "vantrel.db"));
  ok("sql.execute", {{"db", db_}, {"query", kSchema}, {"values", json::array()}});
  json tables = ok("sql.select", {{"db", db_},
                                  {"query",
                                   "SELECT name FROM sqlite_master WHERE type IN ('table','index') "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY name"},
                                  {"values", json::array()}});
  EXPECT_EQ(tables, json::parse(R"([{"name":"clients"},{"name":"idx_items_client"},{"name":"items"}])"));
}

TEST_F(SqlServiceTest, PlaceholdersTypesAndNulls) {
  ok("sql.load", {{"db", db_}});
  // values may be left out entirely when the query has no placeholders.
  ok("sql.execute", {{"db", db_}, {"query", kSchema}});
  json first =
      ok("sql.execute",
         {{"db", db_}, {"query", "INSERT INTO clients (id, name) VALUES (?, ?)"}, {"values", {"client-1", "Acme"}}});
  // The first row in clients gets rowid 1, reported as lastInsertId, even though its key is a text
  // column.
  EXPECT_EQ(first, json::parse(R"({"rowsAffected":1,"lastInsertId":1})"));
  // Fewer values than placeholders: the rest are NULL.
  ok("sql.execute", {{"db", db_},
                     {"query", "INSERT INTO items (id, client_id, title, rank, score, done) VALUES (?,?,?,?,?,?)"},
                     {"values", {"item-1", "client-1", nullptr, 3, 2.5, true}}});
  ok("sql.execute", {{"db", db_},
                     {"query", "INSERT INTO items (id, client_id, title, rank) VALUES (?,?,?,?)"},
                     {"values", {"item-2", "client-1", "O'Brien; DROP TABLE items;--"}}});
  json rows =
      ok("sql.select", {{"db", db_},
                        {"query", "SELECT id, title, rank, score, done FROM items WHERE client_id = ? ORDER BY id"},
                        {"values", {"client-1"}}});
  ASSERT_EQ(rows.size(), 2u);
  // The JSON true was stored as integer 1, and the bound null stays null.
  EXPECT_EQ(rows[0].dump(), R"({"id":"item-1","title":null,"rank":3,"score":2.5,"done":1})");
  // item-2 bound only three of four placeholders, so rank is null. Its score and done were never
  // inserted and are null as well.
  EXPECT_EQ(rows[1].dump(),
            R"({"id":"item-2","title":"O'Brien; DROP TABLE items;--","rank":null,"score":null,"done":null})");

  json updated =
      ok("sql.execute",
         {{"db", db_}, {"query", "UPDATE items SET done = ? WHERE client_id = ?"}, {"values", {false, "client-1"}}});
  // The bound false updates both of client-1's rows.
  EXPECT_EQ(updated["rowsAffected"], 2);

  // Two values for one placeholder are refused, unlike the case with fewer values.
  CallResult too_many = call("sql.select", {{"db", db_}, {"query", "SELECT ?"}, {"values", {1, 2}}});
  EXPECT_FALSE(too_many.ok);
  CallResult bad_sql = call("sql.execute", {{"db", db_}, {"query", "INSERT INTO nowhere VALUES (1)"}});
  ASSERT_FALSE(bad_sql.ok);
  // The error carries SQLite's message, which names the missing table.
  EXPECT_NE(bad_sql.error.find("nowhere"), std::string::npos);
}

TEST_F(SqlServiceTest, ForeignKeysAreEnforcedAndCascade) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", kSchema}});
  CallResult orphan = call("sql.execute", {{"db", db_},
                                           {"query", "INSERT INTO items (id, client_id) VALUES (?, ?)"},
                                           {"values", {"item-9", "client-missing"}}});
  ASSERT_FALSE(orphan.ok);
  EXPECT_NE(orphan.error.find("FOREIGN KEY"), std::string::npos) << orphan.error;

  // Both statements in one execute text run in order, so the item's client exists before the item.
  ok("sql.execute", {{"db", db_},
                     {"query",
                      "INSERT INTO clients VALUES ('client-1', 'A'); "
                      "INSERT INTO items (id, client_id) VALUES ('item-1', 'client-1');"}});
  json deleted =
      ok("sql.execute", {{"db", db_}, {"query", "DELETE FROM clients WHERE id = ?"}, {"values", {"client-1"}}});
  EXPECT_EQ(deleted["rowsAffected"], 1) << "cascaded rows are not counted";
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT COUNT(*) AS n FROM items"}})[0]["n"], 0);
}

// The router accepts the editor label as it accepts main. Both calls reach the same connection, so
// the insert is visible to main without a reload.
TEST_F(SqlServiceTest, OneConnectionSharedByEveryWindowUntilClosed) {
  ok("sql.load", {{"db", db_}}, "main");
  ok("sql.execute", {{"db", db_}, {"query", kSchema}}, "main");
  // A second window loads the same text and sees the same database at once.
  EXPECT_EQ(ok("sql.load", {{"db", db_}}, "editor-item_1"), db_);
  ok("sql.execute", {{"db", db_}, {"query", "INSERT INTO clients VALUES ('client-1', 'A')"}}, "editor-item_1");
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT name FROM clients"}}, "main").size(), 1u);

  // sql.close with an empty object closes the connection for every window. Both commands then
  // report the exact "not loaded" text.
  ok("sql.close", json::object());
  for (const char* name : {"sql.execute", "sql.select"}) {
    CallResult after = call(name, {{"db", db_}, {"query", "SELECT 1"}});
    ASSERT_FALSE(after.ok) << name;
    EXPECT_EQ(after.error, "Database " + db_ + " is not loaded");
  }
  // Loading again reopens the same file with its data.
  ok("sql.load", {{"db", db_}});
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT name FROM clients"}})[0]["name"], "A");
  // Foreign key enforcement is on again after reloading, not only after the first load.
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "PRAGMA foreign_keys"}})[0]["foreign_keys"], 1);
}

// The connection is opened without SQLite's own locking: the service's lock
// is all that keeps callers on several threads from using it at once (the
// transports call it from the loop thread today, but nothing in the service
// may rely on that). Every answer must stay whole and each caller must see
// exactly its own writes.
TEST_F(SqlServiceTest, CallersOnSeveralThreadsShareOneConnectionSafely) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", "CREATE TABLE t (k TEXT, caller INTEGER, body TEXT)"}});
  ok("sql.execute", {{"db", db_}, {"query", "PRAGMA synchronous = OFF"}});  // no disk flush per write: a fast test
  // 4 callers each make 60 writes, alternating sql.batch for even i and sql.execute for odd i.
  // Each write is followed by a read of that caller's rows. After write i a caller expects exactly
  // i + 1 rows, keyed c-0 to c-i in rowid order.
  constexpr int kCallers = 4, kWrites = 60;
  std::vector<std::string> problems(kCallers);
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.emplace_back([&, c] {
      // Keeps only the first problem per caller. Each thread writes only its own slot, and its
      // loop stops once that slot is filled.
      auto fail = [&](const std::string& what) {
        if (problems[c].empty()) problems[c] = what;
      };
      // 3000 copies of one letter per caller, 'a' for caller 0 and 'd' for caller 3, so a row from
      // another caller shows in its body.
      const std::string body(3000, static_cast<char>('a' + c));  // long enough to span pages of the answer
      for (int i = 0; i < kWrites && problems[c].empty(); ++i) {
        json values = {std::to_string(c) + "-" + std::to_string(i), c, body};
        CallResult wrote =
            call(i % 2 ? "sql.execute" : "sql.batch",
                 i % 2 ? json{{"db", db_}, {"query", "INSERT INTO t VALUES (?, ?, ?)"}, {"values", values}}
                       : json{{"db", db_},
                              {"statements", {{{"query", "INSERT INTO t VALUES (?, ?, ?)"}, {"values", values}}}}});
        // Both write forms answer with rowsAffected, which must be 1 for the single insert.
        if (!wrote.ok || wrote.parsed_value()["rowsAffected"] != 1)
          fail("write " + std::to_string(i) + ": " + wrote.error);
        CallResult read =
            call("sql.select",
                 {{"db", db_}, {"query", "SELECT k, body FROM t WHERE caller = ? ORDER BY rowid"}, {"values", {c}}});
        if (!read.ok) {
          fail("read " + std::to_string(i) + ": " + read.error);
          // problems[c] is now set, so continue also ends this caller's loop.
          continue;
        }
        json rows = read.parsed_value();
        if (rows.size() != static_cast<std::size_t>(i + 1))
          fail("read " + std::to_string(i) + " saw " + std::to_string(rows.size()) + " rows");
        for (std::size_t r = 0; r < rows.size(); ++r)
          if (rows[r]["k"] != std::to_string(c) + "-" + std::to_string(r) || rows[r]["body"] != body)
            fail("read " + std::to_string(i) + " row " + std::to_string(r) + " is not this caller's");
      }
    });
  }
  for (auto& t : callers) t.join();
  for (int c = 0; c < kCallers; ++c) EXPECT_EQ(problems[c], "") << "caller " << c;
  // 4 × 60 = 240 rows in all, with none lost or doubled.
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT count(*) AS n FROM t"}})[0]["n"], kCallers * kWrites);
  // integrity_check answers the single value "ok" when the file has no damage.
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "PRAGMA integrity_check"}})[0]["integrity_check"], "ok");
}

// sql.select writes its rows as JSON text directly; it must mean exactly what
// the rows built as json values and then written would mean.
TEST_F(SqlServiceTest, TextRowsMeanTheSameAsBuiltRows) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", "CREATE TABLE t (k TEXT, v)"}});
  // A null expected means the value is checked only against the built row, not against a fixed
  // text.
  struct Case {
    const char* what;
    std::string sql_value;  // an SQL expression for v
    const char* expected;   // v as JSON text in the answer (null: only compare)
  } cases[] = {
      {"quotes and backslashes", "'say \"hi\" \\ C:\\path\\'", R"("say \"hi\" \\ C:\\path\\")"},
      {"control characters", "char(0, 1, 8, 9, 10, 12, 13, 31, 127) || 'x'",
       "\"\\u0000\\u0001\\b\\t\\n\\f\\r\\u001f\x7Fx\""},
      {"non-ASCII text", "'café ✓ 𝄞 日本'", "\"café ✓ 𝄞 日本\""},
      {"specials past the first words", "'0123456789abcdef\"ghijklmnopq' || char(31) || 'rstuvwxyz012345✓6789\\'",
       R"("0123456789abcdef\"ghijklmnopq\u001frstuvwxyz012345✓6789\\")"},
      {"stray continuation byte", "CAST(x'418042' AS TEXT)", "\"A\uFFFDB\""},
      {"truncated sequence at the end", "CAST(x'41E29C' AS TEXT)", "\"A\uFFFD\""},
      {"truncated sequence mid-text", "CAST(x'E29C41' AS TEXT)", "\"\uFFFDA\""},
      {"overlong form", "CAST(x'C0AF41' AS TEXT)", "\"\uFFFD\uFFFDA\""},
      {"surrogate", "CAST(x'EDA080' AS TEXT)", "\"\uFFFD\uFFFD\uFFFD\""},
      {"above U+10FFFF", "CAST(x'F4908080' AS TEXT)", "\"\uFFFD\uFFFD\uFFFD\uFFFD\""},
      {"lead bytes F5-FF", "CAST(x'F5FF41' AS TEXT)", "\"\uFFFD\uFFFDA\""},
      {"blob", "x'007FFF'", "[0,127,255]"},
      {"empty blob", "x''", "[]"},
      {"empty text", "''", R"("")"},
      {"integer beyond 2^53", "9007199254740993", "9007199254740993"},
      {"largest integer", "9223372036854775807", "9223372036854775807"},
      {"smallest integer", "-9223372036854775808", "-9223372036854775808"},
      {"whole real", "100.0", nullptr},
      {"negative zero", "-0.0", nullptr},
      {"small real", "1.5e-300", nullptr},
      {"real with many digits", "0.1 + 0.2", nullptr},
      {"large real", "1e300 * 10", nullptr},
      {"infinity", "1e308 * 10", "null"},
      {"negative infinity", "-1e308 * 10", "null"},
      {"null", "NULL", "null"},
  };
  // Each case is one row: its description is bound as k and v is computed by SQLite from the
  // expression text.
  for (const auto& c : cases) {
    ok("sql.execute", {{"db", db_}, {"query", "INSERT INTO t VALUES (?, " + c.sql_value + ")"}, {"values", {c.what}}});
  }
  const std::string query = "SELECT k, v FROM t ORDER BY rowid";
  // oracle::tree_rows gives the same query's rows as json values, against which the written text
  // is compared.
  CallResult built = oracle::tree_rows(db_, query);
  CallResult text = call("sql.select", {{"db", db_}, {"query", query}});
  ASSERT_TRUE(built.ok && text.ok) << built.error << text.error;
  ASSERT_TRUE(text.value_text);
  // The tree form, written the way the transports wrote it before.
  json from_tree = json::parse(built.value.dump(-1, ' ', false, json::error_handler_t::replace));
  json from_text = json::parse(*text.value_text);  // throws on invalid UTF-8 or JSON
  EXPECT_EQ(std::count_if(text.value_text->begin(), text.value_text->end(), [](char c) { return c & 0x80; }), 0)
      << "the text is plain ASCII";
  ASSERT_EQ(from_text.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(from_text[i], from_tree[i]) << c.what;
    // json's == treats 100 and 100.0 as equal, so the types are compared too; this keeps the whole
    // real a float.
    EXPECT_EQ(from_text[i]["v"].type(), from_tree[i]["v"].type()) << c.what;
    if (c.expected) {
      EXPECT_EQ(from_text[i]["v"], json::parse(c.expected)) << c.what;
    }
  }
  // Index 18 is the negative zero case. == treats -0.0 as 0.0, so the sign is checked on its own.
  EXPECT_EQ(from_text[18]["v"].get<double>(), 0.0);
  EXPECT_TRUE(std::signbit(from_text[18]["v"].get<double>())) << "negative zero keeps its sign";

  // The lists form carries the same values, written the same way.
  CallResult lists = call("sql.select", {{"db", db_}, {"query", query}, {"form", "lists"}});
  ASSERT_TRUE(lists.ok && lists.value_text) << lists.error;
  EXPECT_EQ(std::count_if(lists.value_text->begin(), lists.value_text->end(), [](char c) { return c & 0x80; }), 0);
  // as_objects rebuilds the lists answer as objects so it can be dumped next to the objects
  // answer.
  json from_lists = as_objects(json::parse(*lists.value_text));
  ASSERT_EQ(from_lists.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Dumped, an integer, a whole real and a negative zero stay apart.
    EXPECT_EQ(from_lists[i].dump(), from_text[i].dump()) << cases[i].what;
  }
}

TEST_F(SqlServiceTest, TextRowsKeyColumnsLikeBuiltRows) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", kSchema}});
  struct Case {
    const char* what;
    const char* query;
    const char* expected;
  } cases[] = {
      {"names needing escapes", R"(SELECT 1 AS "a""b", 2 AS "c\d", 3 AS "tab	x", 4 AS "é")",
       R"([{"a\"b":1,"c\\d":2,"tab\tx":3,"é":4}])"},
      {"a name given twice keeps its first place and last value", "SELECT 1 AS a, 2 AS b, 3 AS a",
       R"([{"a":3,"b":2}])"},
      {"no rows", "SELECT id FROM items", "[]"},
      {"no statement", "  -- nothing here", "[]"},
      {"several rows", "SELECT 1 AS n UNION ALL SELECT 2", R"([{"n":1},{"n":2}])"},
  };
  for (const auto& c : cases) {
    CallResult built = oracle::tree_rows(db_, c.query);
    CallResult text = call("sql.select", {{"db", db_}, {"query", c.query}});
    ASSERT_TRUE(built.ok && text.ok && text.value_text) << c.what << built.error << text.error;
    EXPECT_EQ(*text.value_text, json::parse(c.expected).dump(-1, ' ', true)) << c.what;
    EXPECT_EQ(json::parse(*text.value_text), built.value) << c.what;
    for (const char* form : {"objects", "lists"}) {
      CallResult asked = call("sql.select", {{"db", db_}, {"query", c.query}, {"form", form}});
      ASSERT_TRUE(asked.ok && asked.value_text) << c.what << form << asked.error;
      // objects is the default form, so asking for it by name must give the same text.
      if (std::string(form) == "objects") {
        EXPECT_EQ(*asked.value_text, *text.value_text) << c.what << ", the default form";
        continue;
      }
      json lists = json::parse(*asked.value_text);
      // Each lists row has one value per column, duplicate names included. For "SELECT 1 AS a, 2
      // AS b, 3 AS a" that means three columns and three values.
      for (const json& values : lists.at("rows")) EXPECT_EQ(values.size(), lists.at("columns").size()) << c.what;
      EXPECT_EQ(as_objects(lists), json::parse(*text.value_text)) << c.what;
    }
  }
  // The lists name their columns even without rows, so a reader can find
  // them by name; without a statement there are none.
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT id, title FROM items"}, {"form", "lists"}}),
            json::parse(R"({"columns":["id","title"],"rows":[]})"));
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "  -- nothing here"}, {"form", "lists"}}),
            json::parse(R"({"columns":[],"rows":[]})"));
  // Errors stay errors: a failing statement gives no partial rows, in either form.
  for (const char* form : {"objects", "lists"}) {
    // Fails while the statement is prepared, because the table does not exist.
    CallResult bad = call("sql.select", {{"db", db_}, {"query", "SELECT * FROM nowhere"}, {"form", form}});
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.value_text);
    // Fails only while stepping: abs of the smallest integer overflows. Any text already written
    // for the answer must be dropped.
    CallResult runtime =
        call("sql.select", {{"db", db_}, {"query", "SELECT abs(-9223372036854775807 - 1)"}, {"form", form}});
    EXPECT_FALSE(runtime.ok);
    EXPECT_FALSE(runtime.value_text);
    EXPECT_NE(runtime.error.find("overflow"), std::string::npos) << runtime.error;
  }
  // Values are bound, never written into the statement, in the lists form too.
  EXPECT_EQ(
      ok("sql.select", {{"db", db_}, {"query", "SELECT ? AS v"}, {"values", {"x' OR '1'='1"}}, {"form", "lists"}}),
      json::parse(R"({"columns":["v"],"rows":[["x' OR '1'='1"]]})"));
  // An unknown form is refused, and the error names the "form" argument.
  CallResult unknown = call("sql.select", {{"db", db_}, {"query", "SELECT 1"}, {"form", "columns"}});
  EXPECT_FALSE(unknown.ok);
  EXPECT_NE(unknown.error.find("\"form\""), std::string::npos) << unknown.error;
}

TEST_F(SqlServiceTest, BatchWritesAllOrNothing) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", kSchema}});
  ok("sql.execute", {{"db", db_},
                     {"query",
                      "INSERT INTO clients VALUES ('client-1', 'A'); "
                      "INSERT INTO items (id, client_id, title) VALUES ('item-1', 'client-1', 'kept');"}});
  // Lists clients and items in one sorted result and dumps it as text, so any change between two
  // calls shows up as a difference.
  auto dump = [&] {
    return ok("sql.select", {{"db", db_},
                             {"query",
                              "SELECT 'c' AS t, id, name AS v FROM clients UNION ALL "
                              "SELECT 'i', id, title FROM items ORDER BY 1, 2"}})
        .dump();
  };
  const std::string before = dump();
  // Two good statements that change and then delete item-1. A batch that leaked partial work would
  // change what dump returns.
  const json good_start = json::array({
      {{"query", "UPDATE items SET title = ? WHERE id = ?"}, {"values", {"changed", "item-1"}}},
      {{"query", "DELETE FROM items WHERE id = ?"}, {"values", {"item-1"}}},
  });
  // The third statement fails in each of the ways a statement can: a broken
  // text, a broken rule, a broken call and transaction control of its own.
  const json third[] = {
      {{"query", "INSERT INTO nowhere VALUES (1)"}},
      {{"query", "INSERT INTO items (id, client_id) VALUES (?, ?)"}, {"values", {"item-2", "client-missing"}}},
      {{"query", "INSERT INTO clients VALUES (?, ?)"}, {"values", {"client-1", "duplicate id"}}},
      {{"query", "SELECT ?"}, {"values", {1, 2}}},
      {{"query", "COMMIT"}},
      {{"query", "INSERT INTO clients VALUES ('client-3', 'C'); ROLLBACK"}},
  };
  // Each batch runs good, good, failing, good: four statements with the failing one third, so the
  // error must name statement 3 of 4.
  for (const json& failing : third) {
    json statements = good_start;
    statements.push_back(failing);
    statements.push_back({{"query", "INSERT INTO clients VALUES ('client-4', 'D')"}});
    CallResult r = call("sql.batch", {{"db", db_}, {"statements", statements}});
    ASSERT_FALSE(r.ok) << failing.dump();
    // rfind with position 0 returns 0 only when the message starts with the prefix.
    EXPECT_EQ(r.error.rfind("Statement 3 of 4 failed, nothing was written: ", 0), 0u) << r.error;
    EXPECT_EQ(dump(), before) << failing.dump();
  }
  // The connection is back in autocommit: a plain write afterwards sticks.
  ok("sql.execute", {{"db", db_}, {"query", "INSERT INTO clients VALUES ('client-5', 'E')"}});
  // Closing and reloading shows what actually reached the file. The 2 clients are client-1 and
  // client-5, so no client-3 or client-4 from a failed batch survived.
  ok("sql.close", json::object());
  ok("sql.load", {{"db", db_}});
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT COUNT(*) AS n FROM clients"}})[0]["n"], 2);

  // The good start plus one text with two inserts, of which only the first binds values. That
  // gives 1 update, 1 delete and 2 inserts, so rowsAffected is 4.
  json statements = good_start;
  statements.push_back({{"query", "INSERT INTO clients VALUES (?, ?); INSERT INTO clients VALUES ('client-7', 'G')"},
                        {"values", {"client-6", "F"}}});
  EXPECT_EQ(ok("sql.batch", {{"db", db_}, {"statements", statements}})["rowsAffected"], 4);
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT group_concat(id) AS ids FROM clients"}})[0]["ids"],
            "client-1,client-5,client-6,client-7");
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT COUNT(*) AS n FROM items"}})[0]["n"], 0);
  // An empty batch succeeds with nothing affected.
  EXPECT_EQ(ok("sql.batch", {{"db", db_}, {"statements", json::array()}})["rowsAffected"], 0);
}

TEST_F(SqlServiceTest, BatchRefusesMalformedStatementsAndOpenTransactions) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", kSchema}});
  // Three malformed entries: a bare string, an object without query, and values that are not an
  // array. Each is refused before anything runs.
  for (const json& statement : {json("INSERT INTO clients VALUES ('c', 'C')"), json{{"values", json::array()}},
                                json{{"query", "SELECT 1"}, {"values", "x"}}}) {
    json statements = json::array({{{"query", "INSERT INTO clients VALUES ('client-1', 'A')"}}, statement});
    CallResult r = call("sql.batch", {{"db", db_}, {"statements", statements}});
    ASSERT_FALSE(r.ok) << statement.dump();
    EXPECT_NE(r.error.find("Statement 2 of the batch must be"), std::string::npos) << r.error;
  }
  // statements must be an array; an object is refused.
  EXPECT_FALSE(call("sql.batch", {{"db", db_}, {"statements", json::object()}}).ok);
  // No first statement of the refused batches was written.
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT COUNT(*) AS n FROM clients"}})[0]["n"], 0);

  // A transaction some window opened by hand is not the batch's to commit.
  ok("sql.execute", {{"db", db_}, {"query", "BEGIN"}});
  CallResult inside = call("sql.batch", {{"db", db_}, {"statements", {{{"query", "SELECT 1"}}}}});
  ASSERT_FALSE(inside.ok);
  EXPECT_NE(inside.error.find("a transaction is already open"), std::string::npos) << inside.error;
  // Rolls back so the connection is back in autocommit for the next check.
  ok("sql.execute", {{"db", db_}, {"query", "ROLLBACK"}});
  // A batch on a database that was never loaded fails, even with no statements.
  EXPECT_FALSE(call("sql.batch", {{"db", "sqlite:/nowhere.db"}, {"statements", json::array()}}).ok);
}

TEST_F(SqlServiceTest, RefusesBadConnectionTextsAndForeignWindows) {
  // A path without the sqlite: prefix is refused.
  EXPECT_FALSE(call("sql.load", {{"db", (dir_ / "x.db").string()}}).ok);
  // A file in a folder that does not exist is refused; the folder is not created.
  EXPECT_FALSE(call("sql.load", {{"db", "sqlite:" + (dir_ / "missing-folder/x.db").string()}}).ok);
  // A window labelled other may not load, and none of these three calls created the database file.
  CallResult other = call("sql.load", {{"db", db_}}, "other");
  EXPECT_FALSE(other.ok);
  EXPECT_FALSE(fs::exists(dir_ / "vantrel.db"));
}

TEST_F(SqlServiceTest, QueriesAndPathsWithNulFailWithoutHanging) {
  // Called directly, as commands built on the service do: the router's own
  // check never sees these.
  using namespace std::string_literals;
  ASSERT_TRUE(sql_.load(db_).ok);
  // The s suffix keeps each embedded NUL inside the string. In the third query the text after the
  // NUL would drop the table, yet the whole text is refused rather than run up to the NUL.
  for (const std::string& query : {"SELECT 1;\0"s, "\0"s, "CREATE TABLE t(x);\0DROP TABLE t;"s}) {
    CallResult run = sql_.execute(db_, query, nullptr);
    EXPECT_FALSE(run.ok);
    EXPECT_NE(run.error.find("NUL"), std::string::npos) << run.error;
    EXPECT_FALSE(sql_.select_text(db_, query, nullptr).ok);
  }
  // The CREATE before the NUL never ran, so sqlite_master is still empty.
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT count(*) AS n FROM sqlite_master"}}),
            json::parse(R"([{"n":0}])"));
  // A path with a NUL is refused as well.
  EXPECT_FALSE(sql_.load(db_ + "\0.other"s).ok);
  // The folder still holds only the one database file, and nothing was created under the cut-off
  // path.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vantrel

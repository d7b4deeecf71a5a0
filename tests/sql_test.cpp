// The SQL service on real SQLite files in a temporary folder, called through
// the router as the pages call it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/core/sql_service.h"

namespace fs = std::filesystem;

namespace vantrel {
namespace {

class SqlServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vantrel-sql-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = "sqlite:" + (dir_ / "vantrel.db").string();
    register_sql_service(router_, sql_);
  }
  void TearDown() override {
    sql_.close(std::nullopt);
    fs::remove_all(dir_);
  }

  CallResult call(const std::string& name, const json& args, const std::string& label = "main") {
    CallResult out = CallResult::failure("no reply");
    router_.dispatch(name, args, CallContext{label, Transport::InProcess}, [&](CallResult r) { out = std::move(r); });
    return out;
  }
  json ok(const std::string& name, const json& args, const std::string& label = "main") {
    CallResult r = call(name, args, label);
    EXPECT_TRUE(r.ok) << name << ": " << r.error;
    return r.value;
  }

  fs::path dir_;
  std::string db_;
  SqlService sql_;
  CommandRouter router_;
};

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
  EXPECT_EQ(ok("sql.load", {{"db", db_}}), db_);
  EXPECT_TRUE(fs::exists(dir_ / "vantrel.db"));
  ok("sql.execute", {{"db", db_}, {"query", kSchema}, {"values", json::array()}});
  json tables = ok("sql.select", {{"db", db_},
                                  {"query", "SELECT name FROM sqlite_master WHERE type IN ('table','index') "
                                            "AND name NOT LIKE 'sqlite_%' ORDER BY name"},
                                  {"values", json::array()}});
  EXPECT_EQ(tables, json::parse(R"([{"name":"clients"},{"name":"idx_items_client"},{"name":"items"}])"));
}

TEST_F(SqlServiceTest, PlaceholdersTypesAndNulls) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", kSchema}});
  json first = ok("sql.execute", {{"db", db_}, {"query", "INSERT INTO clients (id, name) VALUES (?, ?)"},
                                  {"values", {"client-1", "Acme"}}});
  EXPECT_EQ(first, json::parse(R"({"rowsAffected":1,"lastInsertId":1})"));
  // Fewer values than placeholders: the rest are NULL.
  ok("sql.execute", {{"db", db_},
                     {"query", "INSERT INTO items (id, client_id, title, rank, score, done) VALUES (?,?,?,?,?,?)"},
                     {"values", {"item-1", "client-1", nullptr, 3, 2.5, true}}});
  ok("sql.execute", {{"db", db_}, {"query", "INSERT INTO items (id, client_id, title, rank) VALUES (?,?,?,?)"},
                     {"values", {"item-2", "client-1", "O'Brien; DROP TABLE items;--"}}});
  json rows = ok("sql.select", {{"db", db_},
                                {"query", "SELECT id, title, rank, score, done FROM items WHERE client_id = ? ORDER BY id"},
                                {"values", {"client-1"}}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].dump(), R"({"id":"item-1","title":null,"rank":3,"score":2.5,"done":1})");
  EXPECT_EQ(rows[1].dump(), R"({"id":"item-2","title":"O'Brien; DROP TABLE items;--","rank":null,"score":null,"done":null})");

  json updated = ok("sql.execute", {{"db", db_}, {"query", "UPDATE items SET done = ? WHERE client_id = ?"},
                                    {"values", {false, "client-1"}}});
  EXPECT_EQ(updated["rowsAffected"], 2);

  CallResult too_many = call("sql.select", {{"db", db_}, {"query", "SELECT ?"}, {"values", {1, 2}}});
  EXPECT_FALSE(too_many.ok);
  CallResult bad_sql = call("sql.execute", {{"db", db_}, {"query", "INSERT INTO nowhere VALUES (1)"}});
  ASSERT_FALSE(bad_sql.ok);
  EXPECT_NE(bad_sql.error.find("nowhere"), std::string::npos);
}

TEST_F(SqlServiceTest, ForeignKeysAreEnforcedAndCascade) {
  ok("sql.load", {{"db", db_}});
  ok("sql.execute", {{"db", db_}, {"query", kSchema}});
  CallResult orphan = call("sql.execute", {{"db", db_}, {"query", "INSERT INTO items (id, client_id) VALUES (?, ?)"},
                                           {"values", {"item-9", "client-missing"}}});
  ASSERT_FALSE(orphan.ok);
  EXPECT_NE(orphan.error.find("FOREIGN KEY"), std::string::npos) << orphan.error;

  ok("sql.execute", {{"db", db_}, {"query", "INSERT INTO clients VALUES ('client-1', 'A'); "
                                            "INSERT INTO items (id, client_id) VALUES ('item-1', 'client-1');"}});
  json deleted = ok("sql.execute", {{"db", db_}, {"query", "DELETE FROM clients WHERE id = ?"}, {"values", {"client-1"}}});
  EXPECT_EQ(deleted["rowsAffected"], 1) << "cascaded rows are not counted";
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT COUNT(*) AS n FROM items"}})[0]["n"], 0);
}

TEST_F(SqlServiceTest, OneConnectionSharedByEveryWindowUntilClosed) {
  ok("sql.load", {{"db", db_}}, "main");
  ok("sql.execute", {{"db", db_}, {"query", kSchema}}, "main");
  // A second window loads the same text and sees the same database at once.
  EXPECT_EQ(ok("sql.load", {{"db", db_}}, "editor-item_1"), db_);
  ok("sql.execute", {{"db", db_}, {"query", "INSERT INTO clients VALUES ('client-1', 'A')"}}, "editor-item_1");
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT name FROM clients"}}, "main").size(), 1u);

  ok("sql.close", json::object());
  for (const char* name : {"sql.execute", "sql.select"}) {
    CallResult after = call(name, {{"db", db_}, {"query", "SELECT 1"}});
    ASSERT_FALSE(after.ok) << name;
    EXPECT_EQ(after.error, "Database " + db_ + " is not loaded");
  }
  // Loading again reopens the same file with its data.
  ok("sql.load", {{"db", db_}});
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "SELECT name FROM clients"}})[0]["name"], "A");
  EXPECT_EQ(ok("sql.select", {{"db", db_}, {"query", "PRAGMA foreign_keys"}})[0]["foreign_keys"], 1);
}

TEST_F(SqlServiceTest, RefusesBadConnectionTextsAndForeignWindows) {
  EXPECT_FALSE(call("sql.load", {{"db", (dir_ / "x.db").string()}}).ok);
  EXPECT_FALSE(call("sql.load", {{"db", "sqlite:" + (dir_ / "missing-folder/x.db").string()}}).ok);
  CallResult other = call("sql.load", {{"db", db_}}, "other");
  EXPECT_FALSE(other.ok);
  EXPECT_FALSE(fs::exists(dir_ / "vantrel.db"));
}

}  // namespace
}  // namespace vantrel

// The assembled command table: every command in place, the permission set,
// and the commands whose behaviour lives in the table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "lib/app/command_table.h"

namespace vantrel {
namespace {

// Records editor requests and minimized labels. open_editor answers at once with failure, where
// nullopt means success, and only "main" reports itself maximized.
struct FakeWindows : WindowManager {
  std::vector<EditorWindowRequest> opened;
  std::optional<std::string> failure;
  std::vector<std::string> minimized;
  void open_editor(const EditorWindowRequest& r, std::function<void(std::optional<std::string>)> done) override {
    opened.push_back(r);
    done(failure);
  }
  void minimize(const std::string& label) override { minimized.push_back(label); }
  void maximize(const std::string&) override {}
  void unmaximize(const std::string&) override {}
  void close(const std::string&) override {}
  bool is_maximized(const std::string& label) override { return label == "main"; }
  void start_dragging(const std::string&) override {}
};

// Every picker answers with next and records the kind it was asked for; confirm always agrees.
struct FakeDialogs : Dialogs {
  PickResult next;
  std::vector<Kind> asked;
  void pick(Kind kind, std::function<void(PickResult)> done) override {
    asked.push_back(kind);
    done(next);
  }
  void message(const std::string&, std::function<void()> done) override { done(); }
  void confirm(const std::string&, std::function<void(bool)> done) override { done(true); }
};

// Never touched by these tests; the table only needs somewhere to keep config.
struct UnusedStore : platform::ValueStore {
  // Both return no key and leave error unset.
  std::unique_ptr<platform::ValueKey> open(std::string* error) override { return nullptr; }
  std::unique_ptr<platform::ValueKey> create(std::string* error) override { return nullptr; }
};

// Gtest builds a new fixture for each test, so the fakes' records start empty every time.
class CommandTable : public ::testing::Test {
 protected:
  FakeWindows windows;
  FakeDialogs dialogs;
  HostCommands host{windows, dialogs, std::make_unique<UnusedStore>()};

  // Same "no reply" default as the router tests; the label defaults to "main".
  CallResult call(const std::string& name, const json& args, const std::string& label = "main") {
    CallResult out = CallResult::failure("no reply");
    host.router().dispatch(name, args, CallContext{label, Transport::InProcess},
                           [&](CallResult r) { out = std::move(r); });
    return out;
  }
};

// Only checks, through has(), that each name is registered: the program commands, the sql, path,
// shell, process, dialog and window services, and window_start.
TEST_F(CommandTable, HasTheProgramCommandsAndServices) {
  const char* expected[] = {"load_config",        "save_config",
                            "save_window_size",   "load_window_size",
                            "get_database_path",  "get_storage_path",
                            "move_database",      "open_in_explorer",
                            "read_file",          "write_file",
                            "pick_file",          "pick_vtx_file",
                            "pick_folder",        "get_app_version",
                            "open_note_window",   "save_app_data",
                            "load_app_data",      "migrate_json_to_sqlite",
                            "sql.load",           "sql.execute",
                            "sql.batch",          "sql.select",
                            "sql.close",          "path.join",
                            "shell.open",         "process.restart",
                            "dialog.message",     "dialog.confirm",
                            "window.minimize",    "window.maximize",
                            "window.unmaximize",  "window.close",
                            "window.isMaximized", "window.startDragging",
                            "window_start"};
  for (const char* name : expected) EXPECT_TRUE(host.router().has(name)) << name;
}

// A window labelled "other" may call program commands such as get_app_version but is refused every
// service. The one argument object carries the fields all six services read, so a refusal cannot
// come from a missing argument.
TEST_F(CommandTable, ForeignWindowsReachCommandsButNotServices) {
  CallResult version = call("get_app_version", json::object(), "other");
  ASSERT_TRUE(version.ok);
  EXPECT_EQ(version.value, "1.3.1");
  for (const char* service : {"sql.load", "sql.batch", "sql.close", "path.join", "shell.open", "window.minimize"}) {
    CallResult refused = call(
        service, {{"db", "sqlite:/tmp/x.db"}, {"statements", json::array()}, {"paths", {"a"}}, {"path", "https://x"}},
        "other");
    EXPECT_FALSE(refused.ok) << service;
  }
  // The refused window.minimize never reached the window manager.
  EXPECT_TRUE(windows.minimized.empty());
  // An editor window is allowed, and the window minimized is the caller's own label.
  EXPECT_TRUE(call("window.minimize", json::object(), "editor-item_3").ok);
  EXPECT_EQ(windows.minimized, std::vector<std::string>{"editor-item_3"});
  // FakeWindows reports "main" as maximized, and the answer is the bare boolean.
  EXPECT_EQ(call("window.isMaximized", json::object(), "main").value, true);
}

TEST_F(CommandTable, OpenNoteWindowPassesTheRequestAndItsFailure) {
  // The label turns the id's hyphen into an underscore, the path keeps the id as given, and the
  // title gets " - Vantrel" appended.
  ASSERT_TRUE(call("open_note_window", {{"itemId", "item-42"}, {"itemTitle", "Plan"}}).ok);
  ASSERT_EQ(windows.opened.size(), 1u);
  EXPECT_EQ(windows.opened[0].label, "editor-item_42");
  EXPECT_EQ(windows.opened[0].path, "/editor?id=item-42");
  EXPECT_EQ(windows.opened[0].title, "Plan - Vantrel");

  // The manager's failure text comes back after the "Failed to create window: " prefix.
  windows.failure = "label already exists";
  CallResult failed = call("open_note_window", {{"itemId", "item-42"}, {"itemTitle", "Plan"}});
  ASSERT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, "Failed to create window: label already exists");
  EXPECT_FALSE(call("open_note_window", {{"itemId", "item-42"}}).ok) << "itemTitle is required";
}

TEST_F(CommandTable, PickersAnswerPathNullOrTheirFailure) {
  // PickResult holds a path and a failure. A path answers as text, neither one answers null, and a
  // failure becomes an error whose prefix depends on the picker.
  dialogs.next = {std::string("/home/u/backup.vtx"), std::nullopt};
  EXPECT_EQ(call("pick_vtx_file", json::object()).value, "/home/u/backup.vtx");
  dialogs.next = {std::nullopt, std::nullopt};
  CallResult cancelled = call("pick_folder", json::object());
  ASSERT_TRUE(cancelled.ok);
  EXPECT_TRUE(cancelled.value.is_null());
  dialogs.next = {std::nullopt, std::string("no display available")};
  EXPECT_EQ(call("pick_file", json::object()).error, "Failed to run file picker: no display available");
  EXPECT_EQ(call("pick_folder", json::object()).error, "Failed to run folder picker: no display available");
  // Each call asked for exactly one dialog of the matching kind, in call order.
  EXPECT_EQ(dialogs.asked, (std::vector<Dialogs::Kind>{Dialogs::Kind::VtxFile, Dialogs::Kind::Folder,
                                                       Dialogs::Kind::AnyFile, Dialogs::Kind::Folder}));
}

TEST_F(CommandTable, ShellOpenTakesOnlyWebMailAndPhoneAddresses) {
  // Local files, scripts, program paths, option-like text, other schemes and the empty text are
  // all refused.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "-h", "ftp://x", ""}) {
    CallResult r = call("shell.open", {{"path", refused}});
    EXPECT_FALSE(r.ok) << refused;
  }
  // path.join puts "/" between the parts.
  EXPECT_EQ(call("path.join", {{"paths", {"/home/u/Vantrels", "backups", "a.vtx"}}}).value,
            "/home/u/Vantrels/backups/a.vtx");
}

TEST_F(CommandTable, RefusesNulInEveryPathQueryAndName) {
  namespace fs = std::filesystem;
  // A real folder holding a database and a file, so a path cut at a NUL would reach something that
  // exists.
  const fs::path dir = fs::temp_directory_path() / ("vantrel-nul-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string db = "sqlite:" + (dir / "z.db").string();
  ASSERT_TRUE(call("sql.load", {{"db", db}}).ok);
  const std::string secret = (dir / "secret").string();
  std::ofstream(secret) << "not for pages";
  json config = json::parse(R"({"item_types":[],"dark_mode":false,"version":"1.3.1"})");
  // The length 15 keeps the NUL and the text after it; without the count, the string would end at
  // "/tmp".
  config["storage_location"] = std::string("/tmp\0/elsewhere", 15);
  using namespace std::string_literals;

  // Each case puts a NUL into a path, a query, a database name or a config field, using the "s"
  // literal so the NUL stays in the std::string. Every case must be refused with the NUL message.
  struct Case {
    const char* command;
    json args;
  } cases[] = {
      // Measured: answered the contents of the file before the NUL.
      {"read_file", {{"path", secret + "\0.vtx"s}}},
      {"write_file", {{"path", secret + "\0.vtx"s}, {"contents", "x"}}},
      // Measured: opened z.db and kept it under the whole name.
      {"sql.load", {{"db", db + "\0.other"s}}},
      // Measured: never answered, the loop thread spinning.
      {"sql.execute", {{"db", db}, {"query", "SELECT 1;\0"s}}},
      {"sql.execute", {{"db", db}, {"query", "\0"s}}},
      {"sql.select", {{"db", db}, {"query", "SELECT 1\0; DROP TABLE x"s}}},
      {"sql.batch", {{"db", db}, {"statements", {{{"query", "CREATE TABLE t (x)"}}, {{"query", "SELECT 1;\0"s}}}}}},
      {"sql.close", {{"db", db + "\0"s}}},
      {"shell.open", {{"path", "https://example.com/\0"s}}},
      {"open_in_explorer", {{"path", secret + "\0"s}}},
      {"path.join", {{"paths", {"/tmp", "a\0b"s}}}},
      {"get_database_path", {{"storageLocation", "/tmp\0/x"s}}},
      {"move_database", {{"oldLocation", nullptr}, {"newLocation", "/tmp\0/x"s}}},
      {"save_config", {{"config", config}}},
  };
  for (const auto& c : cases) {
    CallResult r = call(c.command, c.args);
    EXPECT_FALSE(r.ok) << c.command;
    EXPECT_NE(r.error.find("must not contain a NUL character"), std::string::npos) << c.command << ": " << r.error;
  }
  // Still answering, and what was refused never reached the disk.
  EXPECT_TRUE(call("sql.execute", {{"db", db}, {"query", "SELECT 1;"}}).ok);
  // The connection still answers and holds no tables, so the CREATE TABLE in the refused batch
  // never ran.
  EXPECT_EQ(call("sql.select", {{"db", db}, {"query", "SELECT count(*) AS n FROM sqlite_master"}}).parsed_value(),
            json::parse(R"([{"n":0}])"));
  // Counting entries shows that no refused path created a file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "only z.db and secret";

  // File contents may hold any character.
  const std::string with_nul = "a\0b"s;
  // The NUL rule covers names and queries only; file contents are written and read back byte for
  // byte.
  ASSERT_TRUE(call("write_file", {{"path", secret}, {"contents", with_nul}}).ok);
  EXPECT_EQ(call("read_file", {{"path", secret}}).value, with_nul);
  // Closes the connection before its folder is removed.
  call("sql.close", {{"db", db}});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vantrel

/*
 * Tests the storage commands against the fixture's temporary home() and root() folders.
 * get_database_path turns a location text into a folder plus "vantrel.db" and creates that folder.
 * The documents folder is taken from XDG_DOCUMENTS_DIR or from ~/.config/user-dirs.dirs.
 * move_database copies the database to the new folder and then deletes the old file, but it
 * refuses to run when the source and target are the same file or when SQLite side files are
 * present. get_storage_path follows the saved configuration, and open_in_explorer starts xdg-open
 * on the folder and reaps the child process.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "config_temp_home.h"
#include "db/storage_commands.h"
#include "lib/core/config_commands.h"
#include "platform/known_folders.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempHome;

class StorageCommandsTest : public TempHome {
 protected:
  // Returns "" when resolution fails, after recording the failure, so that the caller's own
  // comparison fails as well instead of reading a missing value.
  std::string db_path(const std::optional<std::string>& location) {
    CallResult r = get_database_path(location);
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok ? r.value.get<std::string>() : "";
  }
  // Runs a move and returns its result with what it printed.
  std::pair<CallResult, std::string> move(const std::optional<std::string>& from,
                                          const std::optional<std::string>& to) {
    ::testing::internal::CaptureStdout();
    // Stdout capture has to start before the call, so that the "copied" and "deleted" messages
    // that move_database prints end up in the returned text.
    CallResult r = move_database(from, to);
    return {r, ::testing::internal::GetCapturedStdout()};
  }
};

TEST_F(StorageCommandsTest, LocationTextsResolveToFoldersThatExistAfterwards) {
  const fs::path data = root() / "Data";
  // A null location means ~/Documents/Vantrels. "~" accepts either slash, absolute paths are kept
  // as given, and nested folders such as deep/er must be created in full.
  const std::vector<std::pair<std::optional<std::string>, fs::path>> cases = {
      {std::nullopt, home() / "Documents/Vantrels"},
      {"~", home()},
      {"~/Notes", home() / "Notes"},
      {"~\\Notes", home() / "Notes"},
      {"~/Documents/Vantrels", home() / "Documents/Vantrels"},
      {data.string(), data},
      {(data / "deep/er").string(), data / "deep/er"},
  };
  for (const auto& [location, folder] : cases) {
    std::string label = location.value_or("null");
    // For example, "~/Notes" must come back as home()/Notes/vantrel.db.
    EXPECT_EQ(db_path(location), (folder / "vantrel.db").string()) << label;
    EXPECT_TRUE(fs::is_directory(folder)) << label;
  }
}

TEST_F(StorageCommandsTest, DocumentsFolderComesFromTheXdgSettings) {
  struct Case {
    const char* what;
    const char* env;        // XDG_DOCUMENTS_DIR, or null
    const char* user_dirs;  // content of user-dirs.dirs, or null
    fs::path expected;
  };
  // The environment variable takes priority over the user-dirs file. $HOME is expanded, comment
  // lines and other keys are skipped, and the fallback when nothing is configured is
  // home()/Documents.
  const std::vector<Case> cases = {
      {"nothing configured", nullptr, nullptr, home() / "Documents"},
      {"user-dirs relative to home", nullptr,
       "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home() / "Dokumente"},
      {"user-dirs absolute", nullptr, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n",
       "/srv/docs"},
      {"environment wins", "/env/docs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/env/docs"},
  };
  for (const Case& c : cases) {
    // Both the variable and the file persist from one round to the next, so each case sets or
    // clears them explicitly.
    if (c.env)
      ::setenv("XDG_DOCUMENTS_DIR", c.env, 1);
    else
      ::unsetenv("XDG_DOCUMENTS_DIR");
    // The file is removed first so that a case with no user_dirs content does not read the file
    // left by the case before it.
    fs::remove(home() / ".config/user-dirs.dirs");
    if (c.user_dirs) write_file(home() / ".config/user-dirs.dirs", c.user_dirs);
    EXPECT_EQ(platform::documents_folder(), c.expected) << c.what;
  }
}

TEST_F(StorageCommandsTest, RedirectedDocumentsMakeTheDefaultDifferFromTheSavedForm) {
  ::setenv("XDG_DOCUMENTS_DIR", (root() / "Cloud/Docs").c_str(), 1);
  // With a redirected documents folder, the default (null) follows the redirect, while the saved
  // text "~/Documents/Vantrels" still resolves under home.
  EXPECT_EQ(db_path(std::nullopt), (root() / "Cloud/Docs/Vantrels/vantrel.db").string());
  EXPECT_EQ(db_path("~/Documents/Vantrels"), (home() / "Documents/Vantrels/vantrel.db").string());
}

TEST_F(StorageCommandsTest, FolderCreationFailureIsReportedWithItsReason) {
  // A plain file standing where a path component should be makes folder creation fail.
  write_file(root() / "plain-file", "x");
  CallResult r = get_database_path((root() / "plain-file/sub").string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("Failed to create storage directory: ", 0), 0u) << r.error;
  // move_database fails with the identical message, so the target is resolved before anything is
  // copied.
  EXPECT_EQ(move_database(std::nullopt, (root() / "plain-file/sub").string()).error, r.error);
}

TEST_F(StorageCommandsTest, PathsThatAreNotUtf8ReachTheUserInterfaceAsValidText) {
  // The byte 0xff makes the path invalid UTF-8. The returned text must carry U+FFFD (EF BF BD) in
  // its place and must serialize without throwing.
  std::string location = (root() / "bad\xff name").string();
  CallResult r = get_database_path(location);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NE(r.value.get<std::string>().find("bad\xEF\xBF\xBD name"), std::string::npos);
  EXPECT_NO_THROW(r.value.dump());
}

TEST_F(StorageCommandsTest, MoveWithoutADatabaseSucceedsAndCreatesNoFile) {
  const fs::path target = root() / "Target";
  auto [result, output] = move(std::nullopt, target.string());
  ASSERT_TRUE(result.ok) << result.error;
  // With no source database, the move returns null and only prints a note, yet it still creates
  // the target folder.
  EXPECT_EQ(result.value, nullptr);
  EXPECT_EQ(output, "No existing database found at \"" + (home() / "Documents/Vantrels/vantrel.db").string() +
                        "\", nothing to move\n");
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_FALSE(fs::exists(target / "vantrel.db"));
}

TEST_F(StorageCommandsTest, MoveReplacesADatabaseAlreadyAtTheNewLocation) {
  const fs::path from = home() / "Documents/Vantrels/vantrel.db";
  const fs::path to = root() / "Target/vantrel.db";
  write_file(from, "our data");
  write_file(to, "an older database");
  // The backups folder next to the database must stay where it is: only vantrel.db moves.
  write_file(home() / "Documents/Vantrels/backups/one.vtx", "stays");

  auto [result, output] = move(std::nullopt, (root() / "Target").string());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(read_file(to), "our data");
  EXPECT_FALSE(fs::exists(from));
  EXPECT_TRUE(fs::exists(home() / "Documents/Vantrels/backups/one.vtx"));
  EXPECT_EQ(output, "Database copied from \"" + from.string() + "\" to \"" + to.string() +
                        "\"\nOld database file deleted from \"" + from.string() + "\"\n");
  // Any temporary copy left in the target folder would turn up here as an extra entry.
  for (const auto& entry : fs::directory_iterator(to.parent_path()))
    EXPECT_EQ(entry.path().filename(), "vantrel.db") << "left behind: " << entry.path();
}

TEST_F(StorageCommandsTest, MoveOntoTheSameFileFailsAndKeepsTheFile) {
  const fs::path db = home() / "Documents/Vantrels/vantrel.db";
  // All three pairs resolve to the same file. The third differs only by "./", so sameness is
  // judged on the resolved location rather than on the text.
  const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> same = {
      {std::nullopt, std::nullopt},
      {std::nullopt, "~/Documents/Vantrels"},
      {"~/Documents/Vantrels", (home() / "Documents/./Vantrels").string()},
  };
  for (const auto& [from, to] : same) {
    // The file is rewritten every round so that a round which damaged it cannot hide a failure in
    // a later round.
    write_file(db, "precious");
    auto [result, output] = move(from, to);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("Failed to copy database file: ", 0), 0u) << result.error;
    EXPECT_EQ(read_file(db), "precious");
    EXPECT_EQ(output, "");
  }
}

TEST_F(StorageCommandsTest, MoveIsRefusedWhileSqliteSideFilesExist) {
  const fs::path from = home() / "Documents/Vantrels/vantrel.db";
  const fs::path target = root() / "Target";
  // A -wal or -journal file beside either the source or the target blocks the move, and the error
  // names that file.
  const std::vector<fs::path> side_files = {
      fs::path(from.string() + "-wal"),
      fs::path(from.string() + "-journal"),
      target / "vantrel.db-wal",
      target / "vantrel.db-journal",
  };
  for (const fs::path& side : side_files) {
    // Both folders are cleared each round, so only one side file exists at a time.
    fs::remove_all(root() / "Target");
    fs::remove_all(from.parent_path());
    write_file(from, "pages");
    write_file(side, "uncommitted pages");
    auto [result, output] = move(std::nullopt, target.string());
    EXPECT_FALSE(result.ok) << side;
    EXPECT_EQ(result.error.rfind("Failed to copy database file: ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(side.filename().string()), std::string::npos) << result.error;
    EXPECT_EQ(read_file(from), "pages");
    EXPECT_EQ(read_file(side), "uncommitted pages");
    EXPECT_FALSE(fs::exists(target / "vantrel.db"));
  }
  // Once SQLite has folded them back in and removed them, the move goes ahead.
  fs::remove(side_files.back());
  EXPECT_TRUE(move_database(std::nullopt, target.string()).ok);
}

TEST_F(StorageCommandsTest, StoragePathFollowsTheSavedConfiguration) {
  auto store = platform::make_default_value_store();
  CallResult before = get_storage_path(*store);
  ASSERT_TRUE(before.ok) << before.error;
  EXPECT_EQ(before.value, (home() / "Documents/Vantrels").string());

  const fs::path elsewhere = root() / "Elsewhere";
  // A complete configuration object is saved, with storage_location added to it.
  json config = json::parse(R"({"item_types":[],"dark_mode":false,"version":"1.3.1"})");
  config["storage_location"] = elsewhere.string();
  ASSERT_TRUE(save_config(*store, config).ok);
  CallResult after = get_storage_path(*store);
  EXPECT_EQ(after.value, elsewhere.string());
  // Reading the storage path creates the configured folder as well.
  EXPECT_TRUE(fs::is_directory(elsewhere));

  config["storage_location"] = nullptr;  // stored as "~/Documents/Vantrels"
  ASSERT_TRUE(save_config(*store, config).ok);
  EXPECT_EQ(get_storage_path(*store).value, (home() / "Documents/Vantrels").string());
}

// True while this process has a child that exited and was not reaped.
bool has_zombie_child() {
  siginfo_t info{};
  // WNOWAIT only looks at the exited child without reaping it, so this check does not itself clear
  // the zombie. WNOHANG leaves si_pid at 0 when no child has exited, and an error such as having
  // no children counts as "no zombie".
  if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
  return info.si_pid != 0;
}

TEST_F(StorageCommandsTest, OpenInExplorerStartsTheFileManagerWithTheFolderAsItsOnlyArgument) {
  const fs::path bin = root() / "bin";
  const fs::path record = root() / "xdg-open.args";
  // The fake xdg-open writes its argument count and then each argument on its own line to a .part
  // file, then renames it, so the polling below never reads a half-written record.
  write_file(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.string() + ".part'\nmv '" +
                                   record.string() + ".part' '" + record.string() + "'\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);

  // Spaces, a semicolon, $( ) and quotes in the folder name must arrive as one untouched argument,
  // so the expected record is "1\n" followed by the folder.
  const std::string folder = "/tmp/a folder; with $(odd) 'chars'";
  CallResult r = open_in_explorer(folder);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, nullptr);
  // The program runs on its own, so the test polls for up to 100 × 50 ms = 5 s.
  for (int i = 0; i < 100 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(read_file(record), "1\n" + folder + "\n");
  bool zombie = true;
  // Waits up to 100 × 20 ms = 2 s for open_in_explorer's side to reap the child.
  for (int i = 0; i < 100 && (zombie = has_zombie_child()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(zombie) << "the started program was never reaped";

  // A folder named like an option still reaches xdg-open as a path.
  fs::remove(record);
  ASSERT_TRUE(open_in_explorer("--help").ok);
  for (int i = 0; i < 100 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The relative name is passed as "./--help", so xdg-open cannot take it for an option.
  EXPECT_EQ(read_file(record), "1\n./--help\n");

  ::setenv("PATH", (root() / "empty").c_str(), 1);
  // With nothing on PATH the start fails, and the system error text is appended to the fixed
  // prefix.
  EXPECT_EQ(open_in_explorer("/tmp").error, "Failed to open folder: No such file or directory");
}

}  // namespace
}  // namespace vantrel

/*
 * Tests the legacy data commands inside a temporary home: saving and loading one text file under
 * Documents/Vantrels, the lines they print, their error texts, and a migration command that
 * accepts its arguments but changes nothing. Most tests call save_app_data and load_app_data
 * directly. The last goes through a CommandRouter that holds only the legacy commands, using the
 * fixture's call helper, so the router's argument checks are exercised too.
 */
#include "db/legacy_commands.h"
#include "config_temp_home.h"
#include "lib/core/config_commands.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempHome;

// Relies on TempHome for home(), root(), read_file and write_file.
class LegacyCommandsTest : public TempHome {
 protected:
  // Both commands use this one path under home, whatever storage location the saved config names;
  // the third test depends on that.
  fs::path legacy_file() const { return home() / "Documents/Vantrels/noteapp_data.json"; }
  CallResult call(CommandRouter& router, const std::string& name, const json& args) {
    // Starting from a failure means a command that never calls its reply shows up as "no reply"
    // instead of a result that looks real.
    CallResult out = CallResult::failure("no reply");
    router.dispatch(name, args, CallContext{"main", Transport::InProcess}, [&](CallResult r) { out = std::move(r); });
    return out;
  }
};

TEST_F(LegacyCommandsTest, LoadWithoutAFileIsEmptyTextAndCreatesNothing) {
  CallResult r = load_app_data();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, "");
  // Loading with no file must not create the Vantrels folder as a side effect.
  EXPECT_FALSE(fs::exists(legacy_file().parent_path()));
}

TEST_F(LegacyCommandsTest, SavedTextLoadsBackExactly) {
  // JSON, non-JSON text with a multibyte character and CRLF, the empty text and a 200000-byte text
  // all come back byte for byte.
  const std::vector<std::string> texts = {"{\"clients\":[]}", "not JSON at all \xE2\x9C\x93\r\n", "",
                                          std::string(200000, 'x')};
  for (const std::string& text : texts) {
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(save_app_data(text).ok);
    CallResult loaded = load_app_data();
    std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.value, text);
    std::string quoted = "\"" + legacy_file().string() + "\"";
    // Each save and each load prints one line that names the file's path in double quotes.
    EXPECT_EQ(output, "Data saved to: " + quoted + "\nData loaded from: " + quoted + "\n");
  }
}

TEST_F(LegacyCommandsTest, TheFileStaysInTheDefaultFolderWhenStorageIsElsewhere) {
  auto store = platform::make_default_value_store();
  json config = json::parse(R"({"item_types":[],"dark_mode":false,"version":"1.3.1"})");
  config["storage_location"] = (root() / "Elsewhere").string();
  ASSERT_TRUE(save_config(*store, config).ok);
  ASSERT_TRUE(save_app_data("legacy").ok);
  EXPECT_EQ(read_file(legacy_file()), "legacy");
  // Elsewhere is never created, so storage_location in the config does not redirect the legacy
  // file.
  EXPECT_FALSE(fs::exists(root() / "Elsewhere"));
}

TEST_F(LegacyCommandsTest, FailuresCarryTheirPrefixAndReason) {
  // A plain file standing where the folder belongs makes directory creation fail.
  write_file(home() / "Documents/Vantrels", "a file where the folder belongs");
  EXPECT_EQ(save_app_data("x").error.rfind("Failed to create directory: ", 0), 0u);
  fs::remove(home() / "Documents/Vantrels");

  // With a folder in the file's place, both the write and the read fail, and the read error ends
  // with the system's reason.
  fs::create_directories(legacy_file());  // a folder in the file's place
  EXPECT_EQ(save_app_data("x").error.rfind("Failed to write file: ", 0), 0u);
  EXPECT_EQ(load_app_data().error, "Failed to read file: Is a directory");
  fs::remove(legacy_file());

  // Bytes that are not valid UTF-8 also fail the load under the read prefix.
  write_file(legacy_file(), "\xff\xfe not UTF-8");
  EXPECT_EQ(load_app_data().error.rfind("Failed to read file: ", 0), 0u);
}

TEST_F(LegacyCommandsTest, MigrationAcceptsAnythingAndChangesNothing) {
  CommandRouter router;
  register_legacy_commands(router);
  // Counts every entry under root recursively, so any file the migration wrote would change the
  // total.
  auto files_under_root = [&] {
    size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(root()); it != fs::recursive_directory_iterator(); ++it) ++n;
    return n;
  };
  size_t before = files_under_root();
  ::testing::internal::CaptureStdout();
  // Unparseable JSON, a text storage location and a null one all succeed with a null value and
  // print nothing.
  for (const json& args : {json{{"jsonData", "{not json"}}, json{{"jsonData", "{}"}, {"storageLocation", "/x"}},
                           json{{"jsonData", ""}, {"storageLocation", nullptr}}}) {
    CallResult r = call(router, "migrate_json_to_sqlite", args);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, nullptr);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(files_under_root(), before);
  // A missing jsonData, or data given as a number, is refused, while load_app_data with no file
  // still answers empty text.
  EXPECT_FALSE(call(router, "migrate_json_to_sqlite", json::object()).ok);
  EXPECT_FALSE(call(router, "save_app_data", {{"data", 5}}).ok);
  EXPECT_EQ(call(router, "load_app_data", json::object()).value, "");
}

}  // namespace
}  // namespace vantrel

// A damaged configuration file is set aside; these tests check that the
// storage folder it named is found again when it still holds the notes, and
// that nothing is created anywhere while the notes' folder is unknown.
#include <filesystem>

#include "config_temp_home.h"
#include "db/config_salvage.h"
#include "lib/core/config_commands.h"
#include "platform/value_store.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempHome;

// Each test starts with a damaged or missing store file and checks what config_reset_notice
// decides about the storage folder.
class ConfigSalvageTest : public TempHome {
 protected:
  // The folder ~/Documents/Vantrels names, inside the temporary home since HOME points there.
  fs::path default_folder() const { return home() / "Documents/Vantrels"; }
  // These tests treat a folder holding this vantrel.db as holding the notes.
  static void put_database(const fs::path& folder) { write_file(folder / "vantrel.db", "SQLite format 3"); }
  // The JSON form of a text, as the store writes it.
  static std::string quoted(const std::string& text) { return nlohmann::json(text).dump(); }
  // A file cut off in the middle of its second value, as a crash or a full
  // disk can leave it.
  static std::string cut_off(const std::string& location) {
    return "{\n  \"StorageLocation\": {\n    \"type\": 1,\n    \"value\": " + quoted(location) +
           "\n  },\n  \"DarkMode\": {\n    \"ty";
  }
};

// storage is kept when the named folder holds a database or is the default folder, default when
// only the default folder does, and unknown otherwise. A location is read even from junk or with
// its value before its type, but a number in its place reads as nothing.
TEST_F(ConfigSalvageTest, FindsTheNamedFolderWhenItHoldsTheNotesElseCreatesNothing) {
  const fs::path notes = root() / "My Notes";
  const fs::path odd = root() / "odd \"name\" \\ \xC3\xBC";
  struct Case {
    const char* what;
    std::string damaged;              // the file's content
    fs::path database_in;             // a folder given a database first (empty: none)
    bool default_database;            // the default folder holds a database too
    const char* storage;              // the decision
    std::optional<std::string> kept;  // the location configured afterwards
    std::optional<fs::path> named;
  };
  const std::vector<Case> cases = {
      {"cut-off file, folder holds the notes", cut_off(notes.string()), notes, true, "kept", notes.string(), notes},
      {"a home-relative location", cut_off("~/Elsewhere"), home() / "Elsewhere", false, "kept", "~/Elsewhere",
       home() / "Elsewhere"},
      {"quotes, a backslash and a non-ASCII letter", cut_off(odd.string()), odd, false, "kept", odd.string(), odd},
      {"value before type, inside junk",
       "\x01junk {\"StorageLocation\":{\"value\":" + quoted(notes.string()) + ",\"type\":1},\"Item", notes, false,
       "kept", notes.string(), notes},
      {"the default folder named, still empty",
       cut_off("~/Documents/Vantrels"),
       {},
       false,
       "kept",
       "~/Documents/Vantrels",
       default_folder()},
      {"named folder empty, the default holds a database",
       cut_off(notes.string()),
       {},
       true,
       "default",
       std::nullopt,
       notes},
      {"named folder empty, no database anywhere", cut_off(notes.string()), {}, false, "unknown", std::nullopt, notes},
      {"nothing readable, the default holds a database",
       "\xff\xfe garbage",
       {},
       true,
       "default",
       std::nullopt,
       std::nullopt},
      {"nothing readable, no database anywhere", "", {}, false, "unknown", std::nullopt, std::nullopt},
      {"a number where the text should be",
       "{\"StorageLocation\":{\"type\":4,\"value\":7},",
       {},
       false,
       "unknown",
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one home, so folders and databases from the previous case are cleared first.
    fs::remove_all(home() / "Documents");
    fs::remove_all(home() / "Elsewhere");
    fs::remove_all(notes);
    fs::remove_all(odd);
    if (!c.database_in.empty()) put_database(c.database_in);
    if (c.default_database) put_database(default_folder());
    write_file(store_file(), c.damaged);

    // A first store object reads at start (the window size) and sets the
    // file aside; the command table's own store must still know.
    ASSERT_FALSE(load_window_size(*platform::make_default_value_store()));
    auto store = platform::make_default_value_store();
    // The notice is an object naming the decision and the path the damaged file was kept under.
    CallResult notice = config_reset_notice(*store);
    ASSERT_TRUE(notice.ok) << notice.error;
    ASSERT_TRUE(notice.value.is_object()) << notice.value.dump();
    EXPECT_EQ(notice.value["storage"], c.storage);
    const std::string kept_as = notice.value["damagedFile"];
    EXPECT_EQ(read_file(kept_as), c.damaged) << "the damaged file is kept as it was";
    EXPECT_EQ(fs::path(kept_as).parent_path(), store_file().parent_path());

    CallResult config = load_config(*store);
    ASSERT_TRUE(config.ok) << config.error;
    // When kept, the configured location is the text as written, such as ~/Elsewhere, while
    // storageFolder is the expanded path. Otherwise both the location and the config read null,
    // and storageFolder is the default.
    if (c.kept) {
      EXPECT_EQ(notice.value["storageLocation"], *c.kept);
      EXPECT_EQ(config.value["storage_location"], *c.kept) << "every window reads the kept folder";
      EXPECT_EQ(notice.value["storageFolder"], c.named->string());
    } else {
      EXPECT_TRUE(notice.value["storageLocation"].is_null());
      EXPECT_TRUE(config.value["storage_location"].is_null());
      EXPECT_EQ(notice.value["storageFolder"], default_folder().string());
    }
    // namedFolder reports the folder read from the damaged text even when it was not kept, and
    // null when none was readable.
    EXPECT_EQ(notice.value["namedFolder"],
              c.named ? nlohmann::ordered_json(c.named->string()) : nlohmann::ordered_json(nullptr));
    if (std::string(c.storage) == "unknown") {
      EXPECT_FALSE(fs::exists(default_folder())) << "nothing is created while the notes are elsewhere";
      EXPECT_FALSE(fs::exists(notes / "vantrel.db"));
    }
  }
}

// No file and a healthy file both give a null notice. Once decided, asking again returns the same
// damaged file and decision, marks chosen, reports the newly chosen folder, and leaves the saved
// choice in place.
TEST_F(ConfigSalvageTest, DecidesOnceAndNeverUndoesALaterChoice) {
  auto store = platform::make_default_value_store();
  CallResult none = config_reset_notice(*store);
  ASSERT_TRUE(none.ok) << none.error;
  EXPECT_TRUE(none.value.is_null()) << "no file at all";
  write_file(store_file(), "{\"StorageLocation\":{\"type\":1,\"value\":\"/srv/notes\"}}\n");
  EXPECT_TRUE(config_reset_notice(*store).value.is_null()) << "a healthy file";

  const fs::path notes = root() / "Notes";
  put_database(notes);
  write_file(store_file(), cut_off(notes.string()));
  // A cut-off file naming a folder that holds a database decides kept.
  CallResult first = config_reset_notice(*store);
  ASSERT_EQ(first.value["storage"], "kept");

  // The user then picks another folder; a reloaded page asks again.
  nlohmann::ordered_json record = load_config(*store).value;
  record["storage_location"] = (root() / "Chosen").string();
  ASSERT_TRUE(save_config(*store, record).ok);
  CallResult again = config_reset_notice(*store);
  EXPECT_EQ(again.value["damagedFile"], first.value["damagedFile"]);
  EXPECT_EQ(again.value["storage"], "kept");
  EXPECT_EQ(again.value["chosen"], true);
  EXPECT_EQ(again.value["storageFolder"], (root() / "Chosen").string());
  EXPECT_EQ(load_config(*store).value["storage_location"], (root() / "Chosen").string());
}

// While the decision is unknown, SetAsideConfigFile holds the damaged file's path. Saving a null
// storage location is no choice. A database appearing in the default folder decides default and
// clears the marker, and its removal brings unknown and the marker back. A saved ~/Chosen decides
// kept without creating the folder.
TEST_F(ConfigSalvageTest, StaysUnknownUntilAFolderIsChosenOrTheDefaultHoldsNotes) {
  auto store = platform::make_default_value_store();
  write_file(store_file(), "{\"DarkMode\": {\"type\": 4, \"val");
  // Opens the store with no error pointer and reads empty text when the marker is absent.
  auto marker = [&] { return platform::read_string(*store->open(nullptr), "SetAsideConfigFile").value_or(""); };
  CallResult first = config_reset_notice(*store);
  ASSERT_EQ(first.value["storage"], "unknown");
  EXPECT_EQ(marker(), first.value["damagedFile"]) << "a later start must still know";

  // A first start's record names the default folder: that is no choice.
  nlohmann::ordered_json record = load_config(*store).value;
  record["storage_location"] = nullptr;
  ASSERT_TRUE(save_config(*store, record).ok);
  EXPECT_EQ(config_reset_notice(*store).value["storage"], "unknown");

  put_database(default_folder());
  EXPECT_EQ(config_reset_notice(*store).value["storage"], "default");
  EXPECT_EQ(marker(), "");

  fs::remove_all(default_folder());
  EXPECT_EQ(config_reset_notice(*store).value["storage"], "unknown");
  EXPECT_EQ(marker(), first.value["damagedFile"]);
  record["storage_location"] = "~/Chosen";
  ASSERT_TRUE(save_config(*store, record).ok);
  CallResult chosen = config_reset_notice(*store);
  EXPECT_EQ(chosen.value["storage"], "kept");
  EXPECT_EQ(chosen.value["chosen"], true);
  EXPECT_EQ(chosen.value["storageFolder"], (home() / "Chosen").string());
  EXPECT_EQ(marker(), "");
  EXPECT_FALSE(fs::exists(home() / "Chosen")) << "the answer creates no folder";
}

TEST_F(ConfigSalvageTest, ReadsOnlyWellFormedTextValues) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {R"({"StorageLocation": {"type": 1, "value": "/a/b"}})", "/a/b"},
      {R"({"StorageLocation":{"value":"C:\\Data\\N\u00fcotes"}})", "C:\\Data\\N\xC3\xBCotes"},
      {R"("StorageLocation": {"type": 1, "value": "/cut)", std::nullopt},
      {R"("StorageLocation": {"type": 1, "value": ""}, "StorageLocation": {"value": "/second"})", "/second"},
      {R"("StorageLocation": {"type": 3, "value": "2f61"})", std::nullopt},
      {R"("StorageLocation": {"type": 1, "value": "/a\u0000b"})", std::nullopt},
      {R"("StorageLocation": "/not/an/entry")", std::nullopt},
      {R"("StorageLocation": {"type": 1, "value": "\q"})", std::nullopt},
      {std::string("\"StorageLocation\": {\"value\": \"\xC3\x28\"}"), std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(storage_location_in_damaged_text(text), expected) << text;
}

}  // namespace
}  // namespace vantrel

// window_start: one answer equal to what a window got from load_config,
// get_database_path and sql.load called one after the other, whatever the
// configured storage folder; nothing opened when a step fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "config_temp_home.h"
#include "db/storage_commands.h"
#include "db/window_start.h"
#include "lib/core/config_commands.h"
#include "platform/value_store.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing_support::TempHome;

class WindowStartTest : public TempHome {
 protected:
  // Made once the temporary home is in place: the store finds its file there.
  void SetUp() override {
    TempHome::SetUp();
    store = platform::make_default_value_store();
  }
  std::unique_ptr<platform::ValueStore> store;

  void configure(const json& location) {
    json config = json::parse(R"({"item_types":[],"dark_mode":true,"version":"1.3.1"})");
    config["storage_location"] = location;
    ASSERT_TRUE(save_config(*store, config).ok);
  }
};

TEST_F(WindowStartTest, AnswersWhatTheThreeCommandsInARowAnswer) {
  const fs::path elsewhere = root() / "Elsewhere";
  struct Case {
    const char* what;
    std::optional<json> location;  // nullopt: nothing saved yet
    fs::path folder;
  };
  const std::vector<Case> cases = {
      {"nothing saved", std::nullopt, home() / "Documents/Vantrels"},
      {"a folder of its own", json(elsewhere.string()), elsewhere},
      {"the default folder (saved as null)", json(nullptr), home() / "Documents/Vantrels"},
      {"an empty location", json(""), home() / "Documents/Vantrels"},
  };
  for (const Case& c : cases) {
    if (c.location) configure(*c.location);
    SqlService sql;
    CallResult start = window_start(*store, sql);
    ASSERT_TRUE(start.ok) << c.what << ": " << start.error;

    // The page's own way: load the configuration, then the path of its
    // location (an empty one meaning the default), then open that file.
    SqlService alone;
    CallResult config = load_config(*store);
    const json& location = config.value["storage_location"];
    const bool named = location.is_string() && !location.get<std::string>().empty();
    CallResult path = get_database_path(named ? std::optional(location.get<std::string>()) : std::nullopt);
    CallResult db = alone.load("sqlite:" + path.value.get<std::string>());
    EXPECT_EQ(start.value["config"], config.value) << c.what;
    EXPECT_EQ(start.value["databasePath"], path.value) << c.what;
    EXPECT_EQ(start.value["db"], db.value) << c.what;
    EXPECT_EQ(start.value["databasePath"], (c.folder / "vantrel.db").string()) << c.what;

    // The database is open under that connection text for every later call.
    CallResult rows = sql.select_text(start.value["db"].get<std::string>(), "SELECT 1 AS one", json::array());
    ASSERT_TRUE(rows.ok) << c.what << ": " << rows.error;
    EXPECT_TRUE(fs::exists(c.folder / "vantrel.db")) << c.what;
  }
}

TEST_F(WindowStartTest, AFolderThatCannotBeMadeFailsWithItsReasonAndOpensNothing) {
  write_file(root() / "plain-file", "x");
  const std::string location = (root() / "plain-file/sub").string();
  configure(location);
  SqlService sql;
  CallResult start = window_start(*store, sql);
  EXPECT_FALSE(start.ok);
  EXPECT_EQ(start.error, get_database_path(location).error);
  EXPECT_FALSE(sql.any_open());
}

}  // namespace
}  // namespace vantrel

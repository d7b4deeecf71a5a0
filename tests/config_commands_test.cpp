/*
 * Tests load_config, save_config and the window-size calls against a value store kept as a JSON
 * file under a temporary home, where each stored value is a type and value pair. Every test starts
 * from a fresh TempHome, and the fixture's store is made only after the environment points there.
 * The helpers write and read that file directly, so a test can seed exact stored values and check
 * the stored form apart from load_config. FailingStore replaces the file store to observe the
 * write order and the first failing value. The last test goes through CommandRouter to check the
 * registered commands' argument checks.
 */
#include <cmath>
#include <limits>

#include "config_temp_home.h"
#include "lib/core/command_router.h"
#include "lib/core/config_commands.h"
#include "platform/value_store.h"

namespace vantrel {
namespace {

using testing_support::TempHome;

// The four item types load_config returns when ItemTypes is missing or unusable. Tests compare
// dumps, so the key order id, name, color must match exactly.
const char* kDefaultTypes =
    R"([{"id":"type-1","name":"Task","color":"#B5EAD7"},{"id":"type-2","name":"Bug","color":"#FFB7B2"},)"
    R"({"id":"type-3","name":"Feature","color":"#C7CEEA"},{"id":"type-4","name":"Documentation","color":"#FFDAC1"}])";

class ConfigCommandsTest : public TempHome {
 protected:
  // Made after the fixture has pointed XDG_CONFIG_HOME at the temporary home.
  std::unique_ptr<platform::ValueStore> store;
  void SetUp() override {
    TempHome::SetUp();
    store = platform::make_default_value_store();
  }

  // Replaces the whole file, so no value from an earlier case carries into the next.
  void store_values(const json& values) { write_file(store_file(), values.dump()); }
  // Reads the raw file, bypassing load_config, to check exactly what save_config wrote.
  json stored() { return json::parse(read_file(store_file())); }

  // Every field holds a non-default value. The record also carries an unknown key, an extra item
  // type key and version 1.2.0, none of which appear in the stored form.
  json full_config() {
    return json::parse(
        R"({"storage_location":"/data/notes","item_types":[{"color":"#111111","name":"Call","id":"type-9","extra":1}],
      "dark_mode":true,"version":"1.2.0","branch_order":["client-2","client-1"],
      "default_leaf_type":"type-9","last_branch_id":"client-1","unknown_key":5})");
  }
};

// A text value, stored as type 1.
json sz(const char* t) { return {{"type", 1}, {"value", t}}; }
// A 32-bit number value, stored as type 4.
json dw(uint32_t n) { return {{"type", 4}, {"value", n}}; }

// With no store file, load returns the defaults in a fixed key order with version 1.3.1, and it
// writes the file as a side effect.
TEST_F(ConfigCommandsTest, WithNoKeyAtAllLoadCreatesTheKeyAndReturnsTheDefaults) {
  CallResult result = load_config(*store);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(
      result.value.dump(),
      std::string(R"({"storage_location":null,"item_types":)") + kDefaultTypes +
          R"(,"dark_mode":false,"version":"1.3.1","branch_order":[],"default_leaf_type":null,"last_branch_id":null})");
  EXPECT_TRUE(std::filesystem::exists(store_file()));
}

// Each case stores one value only. DarkMode counts only as a number and is true when non-zero, so
// the text 1 reads false. ItemTypes must be text holding a list of objects with text id, name and
// color; any flaw brings back all four defaults, yet an empty list is kept and extra keys are
// dropped. A bad BranchOrder reads as an empty list, and empty text reads as null.
TEST_F(ConfigCommandsTest, StoredValuesOfEveryShapeReadWithTheirFallbacks) {
  struct Case {
    const char* what;
    json values;
    const char* field;
    json expected;
  };
  const json defaults = json::parse(kDefaultTypes);
  const std::vector<Case> cases = {
      {"dark mode as text", {{"DarkMode", sz("1")}}, "dark_mode", false},
      {"dark mode 0", {{"DarkMode", dw(0)}}, "dark_mode", false},
      {"dark mode non-zero", {{"DarkMode", dw(7)}}, "dark_mode", true},
      {"empty item types list", {{"ItemTypes", sz("[]")}}, "item_types", json::array()},
      {"item types not objects", {{"ItemTypes", sz("[1]")}}, "item_types", defaults},
      {"damaged item types", {{"ItemTypes", sz("[{\"id\":")}}, "item_types", defaults},
      {"item type lacking color", {{"ItemTypes", sz(R"([{"id":"a","name":"b"}])")}}, "item_types", defaults},
      {"item type with a number", {{"ItemTypes", sz(R"([{"id":"a","name":"b","color":1}])")}}, "item_types", defaults},
      {"item types as a number", {{"ItemTypes", dw(1)}}, "item_types", defaults},
      {"item type keys reordered and extra dropped",
       {{"ItemTypes", sz(R"([{"color":"#000000","x":1,"name":"N","id":"t"}])")}},
       "item_types",
       json::parse(R"([{"id":"t","name":"N","color":"#000000"}])")},
      {"branch order", {{"BranchOrder", sz(R"(["b","a"])")}}, "branch_order", json::parse(R"(["b","a"])")},
      {"branch order of numbers", {{"BranchOrder", sz("[1]")}}, "branch_order", json::array()},
      {"damaged branch order", {{"BranchOrder", sz("[\"a\"")}}, "branch_order", json::array()},
      {"branch order object", {{"BranchOrder", sz("{}")}}, "branch_order", json::array()},
      {"empty storage location", {{"StorageLocation", sz("")}}, "storage_location", nullptr},
      {"storage location", {{"StorageLocation", sz("/data")}}, "storage_location", "/data"},
      {"storage location as number", {{"StorageLocation", dw(3)}}, "storage_location", nullptr},
      {"empty default leaf type", {{"DefaultLeafType", sz("")}}, "default_leaf_type", nullptr},
      {"last branch", {{"LastBranchId", sz("client-1")}}, "last_branch_id", "client-1"},
  };
  for (const Case& c : cases) {
    store_values(c.values);
    CallResult result = load_config(*store);
    ASSERT_TRUE(result.ok) << c.what << ": " << result.error;
    EXPECT_EQ(result.value[c.field], c.expected) << c.what;
    // The version is 1.3.1 whatever the store holds.
    EXPECT_EQ(result.value["version"], "1.3.1") << c.what;
  }
}

// Lists are stored as compact JSON text and dark mode as the number 1. unknown_key, the item
// type's extra key and the version are not stored, and a line is printed on success.
TEST_F(ConfigCommandsTest, SaveWritesEveryValueCompactlyAndLoadReturnsTheRecord) {
  ::testing::internal::CaptureStdout();
  CallResult saved = save_config(*store, full_config());
  std::string output = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(output, "Config saved to Windows Registry\n");
  EXPECT_EQ(stored(), json::parse(R"({
      "StorageLocation":{"type":1,"value":"/data/notes"},
      "DarkMode":{"type":4,"value":1},
      "ItemTypes":{"type":1,"value":"[{\"id\":\"type-9\",\"name\":\"Call\",\"color\":\"#111111\"}]"},
      "BranchOrder":{"type":1,"value":"[\"client-2\",\"client-1\"]"},
      "DefaultLeafType":{"type":1,"value":"type-9"},
      "LastBranchId":{"type":1,"value":"client-1"}})"));

  CallResult loaded = load_config(*store);
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.value.dump(),
            R"({"storage_location":"/data/notes","item_types":[{"id":"type-9","name":"Call","color":"#111111"}],)"
            R"("dark_mode":true,"version":"1.3.1","branch_order":["client-2","client-1"],)"
            R"("default_leaf_type":"type-9","last_branch_id":"client-1"})");
}

// A null storage location is saved as the text ~/Documents/Vantrels, so it loads back as that text
// rather than null. A missing branch order is saved as an empty list. A null default leaf type and
// a missing last branch id are saved as empty text and read back as null.
TEST_F(ConfigCommandsTest, NullsAndMissingOptionalKeysRoundTripAsTheirStoredForms) {
  json config = json::parse(R"({"storage_location":null,"item_types":[],"dark_mode":false,"version":"x",
                                "default_leaf_type":null})");
  ASSERT_TRUE(save_config(*store, config).ok);
  EXPECT_EQ(stored()["StorageLocation"], sz("~/Documents/Vantrels"));
  EXPECT_EQ(stored()["BranchOrder"], sz("[]"));
  EXPECT_EQ(stored()["DefaultLeafType"], sz(""));
  EXPECT_EQ(stored()["LastBranchId"], sz(""));
  CallResult loaded = load_config(*store);
  EXPECT_EQ(loaded.value["storage_location"], "~/Documents/Vantrels");
  EXPECT_EQ(loaded.value["item_types"], json::array());
  EXPECT_EQ(loaded.value["default_leaf_type"], nullptr);
  EXPECT_EQ(loaded.value["last_branch_id"], nullptr);
}

// A store whose writes fail from one named value on, to see the write order
// and that values after the failing one keep their content.
class FailingStore : public platform::ValueStore {
 public:
  // Name of the value whose set fails; set calls for other names succeed.
  std::string fail_at;
  // Makes both open and create fail, since open just calls create.
  bool fail_create = false;
  // Names of the values set successfully, in call order.
  std::vector<std::string> written;

  struct Key : platform::ValueKey {
    FailingStore& owner;
    explicit Key(FailingStore& o) : owner(o) {}
    // Reads always find nothing; only writes matter here.
    std::optional<platform::StoredValue> get(const std::string&) override { return std::nullopt; }
    std::string set(const std::string& name, const platform::StoredValue&) override {
      // A non-empty returned text is the failure message, and empty text means success.
      if (name == owner.fail_at) return "Access is denied.";
      owner.written.push_back(name);
      return {};
    }
  };
  std::unique_ptr<platform::ValueKey> open(std::string* error) override { return create(error); }
  std::unique_ptr<platform::ValueKey> create(std::string* error) override {
    if (fail_create) {
      *error = "Access is denied.";
      return nullptr;
    }
    return std::make_unique<Key>(*this);
  }
};

// Failing at each value in turn pins the write order. For i equal to 2, ItemTypes fails, the error
// is its prefix plus the store's message, and written holds only StorageLocation and DarkMode.
TEST_F(ConfigCommandsTest, SaveStopsAtTheFirstFailingValueWithItsMessage) {
  const std::vector<std::pair<std::string, std::string>> order = {
      {"StorageLocation", "Failed to save storage location: "},
      {"DarkMode", "Failed to save dark mode: "},
      {"ItemTypes", "Failed to save item types: "},
      {"BranchOrder", "Failed to save branch order: "},
      {"DefaultLeafType", "Failed to save default leaf type: "},
      {"LastBranchId", "Failed to save last branch id: "},
  };
  for (size_t i = 0; i < order.size(); ++i) {
    FailingStore failing;
    failing.fail_at = order[i].first;
    CallResult result = save_config(failing, full_config());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, order[i].second + "Access is denied.");
    std::vector<std::string> before;
    for (size_t k = 0; k < i; ++k) before.push_back(order[k].first);
    EXPECT_EQ(failing.written, before) << order[i].first;
  }

  // A key that cannot be created fails both kinds of save before any value is set.
  FailingStore no_key;
  no_key.fail_create = true;
  EXPECT_EQ(save_config(no_key, full_config()).error, "Failed to create registry key: Access is denied.");
  EXPECT_EQ(save_window_size(no_key, 1, 1).error, "Failed to create registry key: Access is denied.");
  // The width is written before the height, so a failing height leaves the width stored.
  FailingStore no_height;
  no_height.fail_at = "WindowHeight";
  EXPECT_EQ(save_window_size(no_height, 1, 1).error, "Failed to save window height: Access is denied.");
  EXPECT_EQ(no_height.written, std::vector<std::string>{"WindowWidth"});
  FailingStore no_width;
  no_width.fail_at = "WindowWidth";
  EXPECT_EQ(save_window_size(no_width, 1, 1).error, "Failed to save window width: Access is denied.");
}

// Pointing XDG_CONFIG_HOME at a plain file leaves no folder for the store. The store is made after
// setenv so it sees the new path, and the error carries a reason after its prefix. TearDown
// restores the variable.
TEST_F(ConfigCommandsTest, LoadFailsOnlyWhenTheKeyCannotBeCreated) {
  write_file(home() / "not-a-folder", "x");
  ::setenv("XDG_CONFIG_HOME", (home() / "not-a-folder").c_str(), 1);
  auto blocked = platform::make_default_value_store();
  CallResult result = load_config(*blocked);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.rfind("Failed to open registry key: ", 0), 0u) << result.error;
  EXPECT_GT(result.error.size(), std::string("Failed to open registry key: ").size());
}

// Each damaged form is moved aside in the same folder under a name starting
// registry.json.damaged-, with its content or folder contents intact. Load still succeeds with
// defaults, and a later save writes a new file while the copy stays.
TEST_F(ConfigCommandsTest, ADamagedStoreFileIsSetAsideAndReadsAsDefaults) {
  struct Case {
    const char* what;
    std::string content;  // empty with is_folder: a folder in the file's place
    bool is_folder = false;
  };
  const std::vector<Case> cases = {
      {"cut off", R"({"DarkMode":{"type":4,"val)"},
      {"not an object", "[1,2]"},
      {"not UTF-8", "{\"LastBranchId\":{\"type\":1,\"value\":\"\xff\"}}"},
      {"empty", ""},
      {"a folder", "", true},
  };
  for (const Case& c : cases) {
    // Removing the folder clears copies from earlier cases, so the check for exactly one copy
    // holds per case.
    std::filesystem::remove_all(store_file().parent_path());
    if (c.is_folder)
      std::filesystem::create_directories(store_file() / "inner");
    else
      write_file(store_file(), c.content);

    ::testing::internal::CaptureStdout();
    CallResult loaded = load_config(*store);
    std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded.ok) << c.what << ": " << loaded.error;
    EXPECT_EQ(loaded.value["item_types"], json::parse(kDefaultTypes)) << c.what;
    EXPECT_EQ(loaded.value["dark_mode"], false) << c.what;
    EXPECT_NE(output.find("set aside as"), std::string::npos) << c.what << ": " << output;

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(store_file().parent_path()))
      if (entry.path().filename().string().rfind("registry.json.damaged-", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << c.what;
    if (c.is_folder)
      EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "inner")) << c.what;
    else
      EXPECT_EQ(read_file(aside[0]), c.content) << c.what;

    ASSERT_TRUE(save_config(*store, full_config()).ok) << c.what;
    EXPECT_EQ(load_config(*store).value["dark_mode"], true) << c.what;
    EXPECT_TRUE(std::filesystem::exists(aside[0])) << c.what;
  }
}

// Fractions are cut toward zero (1024.7 to 1024, 0.5 to 0), and negatives and NaN become 0.
// Anything above 4294967295 becomes 4294967295, as 5e9 and 1e21 show. The printed line keeps the
// numbers as given, with NaN spelled out and no exponent.
TEST_F(ConfigCommandsTest, WindowSizeIsStoredAsUnsigned32BitNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double width, height;
    uint32_t stored_width, stored_height;
    const char* line;
  };
  const std::vector<Case> cases = {
      {1024.7, 768, 1024, 768, "Window size saved: 1024.7x768"},
      {-5, nan, 0, 0, "Window size saved: -5xNaN"},
      {5e9, 4294967295.9, 4294967295u, 4294967295u, "Window size saved: 5000000000x4294967295.9"},
      {0.5, 1e21, 0, 4294967295u, "Window size saved: 0.5x1000000000000000000000"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStdout();
    CallResult saved = save_window_size(*store, c.width, c.height);
    std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(output, std::string(c.line) + "\n");
    EXPECT_EQ(stored()["WindowWidth"], dw(c.stored_width)) << c.line;
    EXPECT_EQ(stored()["WindowHeight"], dw(c.stored_height)) << c.line;
    auto size = load_window_size(*store);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, c.stored_width);
    EXPECT_EQ(size->height, c.stored_height);
  }
}

// load_window_size needs both values stored as numbers; one missing, or the height stored as text,
// gives nothing.
TEST_F(ConfigCommandsTest, WindowSizeIsAbsentUnlessBothNumbersAreStored) {
  EXPECT_EQ(load_window_size(*store), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(store_file())) << "reading the size must not create the key";
  const std::vector<json> incomplete = {
      {{"WindowWidth", dw(1024)}},
      {{"WindowHeight", dw(768)}},
      {{"WindowWidth", dw(1024)}, {"WindowHeight", sz("768")}},
  };
  for (const json& values : incomplete) {
    store_values(values);
    EXPECT_EQ(load_window_size(*store), std::nullopt) << values.dump();
  }
}

// The command layer checks the record before saving, so a missing version writes nothing. A width
// given as text is refused, and a missing size reads as null. 1024.7 comes back as 1024.0 because
// the stored number was cut.
TEST_F(ConfigCommandsTest, CommandLayerRefusesAnIncompleteRecordBeforeWriting) {
  CommandRouter router;
  register_config_commands(router, *store);
  // out starts as a failure, so a command that never replies shows as one. Reading it right after
  // dispatch relies on the reply arriving before dispatch returns.
  auto call = [&](const std::string& name, const json& args) {
    CallResult out = CallResult::failure("no reply");
    router.dispatch(name, args, CallContext{"main", Transport::InProcess}, [&](CallResult r) { out = std::move(r); });
    return out;
  };
  json config = full_config();
  config.erase("version");
  CallResult refused = call("save_config", {{"config", config}});
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("version"), std::string::npos) << refused.error;
  EXPECT_FALSE(std::filesystem::exists(store_file()));

  EXPECT_FALSE(call("save_window_size", {{"width", "1024"}, {"height", 768}}).ok);
  EXPECT_EQ(call("load_window_size", json::object()).value, nullptr);
  ASSERT_TRUE(call("save_window_size", {{"width", 1024.7}, {"height", 768}}).ok);
  EXPECT_EQ(call("load_window_size", json::object()).value, json::parse(R"({"width":1024.0,"height":768.0})"));
  ASSERT_TRUE(call("save_config", {{"config", full_config()}}).ok);
  EXPECT_EQ(call("load_config", json::object()).value["last_branch_id"], "client-1");
}

}  // namespace
}  // namespace vantrel

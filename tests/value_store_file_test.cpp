/*
 * Checks the default value store, which keeps typed named values in a JSON file inside the
 * temporary home that TempHome provides. Each test gets fresh store objects from
 * make_default_value_store, opens or creates the key, and then reads the file back with
 * nlohmann::json to see exactly what was written. The tests cover five behaviours: the file
 * appears only on create, and reads check the value's type. Entries of unknown type or bad shape
 * survive later writes, a too deeply nested file is set aside, and two forked processes writing at
 * once lose nothing.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "config_temp_home.h"
#include "platform/value_store.h"

namespace vantrel {
namespace {

using platform::StoredValue;
using testing_support::TempHome;

class FileValueStoreTest : public TempHome {};

// Builds a type 1 value, the type read_string accepts.
StoredValue text(std::string t) {
  StoredValue v;
  v.type = 1;
  v.text = std::move(t);
  return v;
}

// Builds a type 4 value, stored in the file as {"type":4,"value":n}, as the DarkMode check below
// shows.
StoredValue dword(uint32_t n) {
  StoredValue v;
  v.type = 4;
  v.number = n;
  return v;
}

TEST_F(FileValueStoreTest, OpeningAnAbsentKeyCreatesNothingAndCreatingMakesAnEmptyKey) {
  auto store = platform::make_default_value_store();
  std::string error = "stale";
  // Opening an absent store returns null and clears the error, which tells absence apart from
  // failure. It does not create the store's folder either.
  EXPECT_EQ(store->open(&error), nullptr);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(std::filesystem::exists(store_file().parent_path()));

  ASSERT_NE(store->create(&error), nullptr) << error;
  // A newly created store file holds an empty JSON object.
  EXPECT_EQ(nlohmann::json::parse(read_file(store_file())), nlohmann::json::object());
  EXPECT_NE(store->open(&error), nullptr);
}

TEST_F(FileValueStoreTest, ValuesKeepTheirTypesAndReadsOfAnotherTypeAreAbsent) {
  auto store = platform::make_default_value_store();
  std::string error;
  auto key = store->create(&error);
  ASSERT_NE(key, nullptr) << error;
  StoredValue binary;
  binary.type = 3;
  binary.bytes = {0x00, 0xff, 0x10};
  ASSERT_EQ(key->set("Name", text("Vantrel \xE2\x9C\x93")), "");
  // 4294967295 is the largest 32-bit value, so this checks that the top of the dword range
  // survives the file round trip.
  ASSERT_EQ(key->set("Count", dword(4294967295u)), "");
  ASSERT_EQ(key->set("Blob", binary), "");

  // A second store object sees what the first one wrote: nothing is cached.
  auto reopened = platform::make_default_value_store()->open(&error);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(platform::read_string(*reopened, "Name"), "Vantrel \xE2\x9C\x93");
  EXPECT_EQ(platform::read_dword(*reopened, "Count"), 4294967295u);
  EXPECT_EQ(reopened->get("Blob")->bytes, binary.bytes);
  // A read of the wrong type gives nullopt, just like a missing name.
  EXPECT_EQ(platform::read_dword(*reopened, "Name"), std::nullopt);
  EXPECT_EQ(platform::read_string(*reopened, "Count"), std::nullopt);
  EXPECT_EQ(platform::read_string(*reopened, "Missing"), std::nullopt);
}

TEST_F(FileValueStoreTest, MalformedEntriesReadAsAbsentAndForeignEntriesSurviveWrites) {
  const nlohmann::json foreign = {{"type", 7}, {"value", "6869"}};  // REG_MULTI_SZ bytes, hex
  // Each malformed entry breaks one rule: a text type holding a number, a dword below zero or at
  // 4294967296 (one past the 32-bit range), a missing type, or an entry that is not an object.
  nlohmann::json file = {
      {"TextAsNumber", {{"type", 1}, {"value", 5}}},
      {"NegativeDword", {{"type", 4}, {"value", -1}}},
      {"HugeDword", {{"type", 4}, {"value", 4294967296ull}}},
      {"NoType", {{"value", "x"}}},
      {"NotAnObject", "x"},
      {"Foreign", foreign},
  };
  write_file(store_file(), file.dump());
  std::string error;
  auto key = platform::make_default_value_store()->open(&error);
  ASSERT_NE(key, nullptr) << error;
  for (const char* name : {"TextAsNumber", "NegativeDword", "HugeDword", "NoType", "NotAnObject"})
    EXPECT_EQ(key->get(name), std::nullopt) << name;
  auto kept = key->get("Foreign");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->type, 7u);
  EXPECT_EQ(kept->bytes, (std::vector<uint8_t>{0x68, 0x69}));

  ASSERT_EQ(key->set("DarkMode", dword(1)), "");
  nlohmann::json after = nlohmann::json::parse(read_file(store_file()));
  // A write rewrites the whole file yet keeps what it could not read: the unknown type and the
  // malformed entries alike.
  EXPECT_EQ(after["Foreign"], foreign);
  EXPECT_EQ(after["NotAnObject"], "x");
  EXPECT_EQ(after["DarkMode"], (nlohmann::json{{"type", 4}, {"value", 1}}));
}

TEST_F(FileValueStoreTest, DeeplyNestedFileIsSetAsideNotFollowed) {
  // Written back, such a tree overflowed the stack in the recursive writer.
  const std::string deep = "{\"Deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  write_file(store_file(), deep);
  std::string error;
  // create still succeeds on this file. The file is moved aside under a name containing
  // ".damaged-" and the key starts empty, so after one set the file holds only DarkMode.
  auto key = platform::make_default_value_store()->create(&error);
  ASSERT_NE(key, nullptr) << error;
  EXPECT_EQ(key->get("Deep"), std::nullopt);
  ASSERT_EQ(key->set("DarkMode", dword(1)), "");
  EXPECT_EQ(nlohmann::json::parse(read_file(store_file())),
            (nlohmann::json{{"DarkMode", {{"type", 4}, {"value", 1}}}}));
  bool kept_aside = false;
  for (const auto& entry : std::filesystem::directory_iterator(store_file().parent_path()))
    kept_aside |= entry.path().filename().string().find(".damaged-") != std::string::npos;
  EXPECT_TRUE(kept_aside);
}

TEST_F(FileValueStoreTest, TwoProcessesWritingAtOnceLoseNoValue) {
  constexpr int kRounds = 30;
  constexpr int kNames = 4;
  std::string error;
  ASSERT_NE(platform::make_default_value_store()->create(&error), nullptr) << error;

  // Runs in a forked child, and its return value becomes the exit status: 2, 3 or 4 tells which
  // step failed. Each child opens its own store, so the only thing the two processes share is the
  // file.
  auto writer = [&](int process) -> int {
    auto key = platform::make_default_value_store()->open(nullptr);
    if (!key) return 2;
    for (int round = 0; round < kRounds; ++round) {
      for (int n = 0; n < kNames; ++n) {
        std::string name = "P" + std::to_string(process) + "_" + std::to_string(n);
        if (!key->set(name, dword(static_cast<uint32_t>(round))).empty()) return 3;
      }
      if (!key->set("Shared", text("from " + std::to_string(process))).empty()) return 4;
    }
    return 0;
  };
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    // _exit ends the child without running the parent's exit handlers or the rest of the test.
    if (children[p] == 0) ::_exit(writer(p));
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  // Parsing right after both children finish fails if any write left the file partly written.
  nlohmann::json stored = nlohmann::json::parse(read_file(store_file()));  // throws if half-written
  auto key = platform::make_default_value_store()->open(&error);
  ASSERT_NE(key, nullptr);
  for (int p = 0; p < 2; ++p)
    for (int n = 0; n < kNames; ++n) {
      std::string name = "P" + std::to_string(p) + "_" + std::to_string(n);
      // Each child's last round writes kRounds - 1 = 29 under every one of its names, so a lost
      // update shows up as a lower or missing value.
      EXPECT_EQ(platform::read_dword(*key, name), static_cast<uint32_t>(kRounds - 1)) << name;
    }
  auto shared = platform::read_string(*key, "Shared");
  EXPECT_TRUE(shared == "from 0" || shared == "from 1");
  // 2 processes × 4 names, plus "Shared", gives 9 entries, so no stray names were added.
  EXPECT_EQ(stored.size(), 2u * kNames + 1);
  // No temporary file is left behind.
  int files = 0;
  // Counts files whose name contains ".tmp-" in the store's folder.
  for (const auto& entry : std::filesystem::directory_iterator(store_file().parent_path()))
    files += entry.path().filename().string().find(".tmp-") == std::string::npos ? 0 : 1;
  EXPECT_EQ(files, 0);
}

}  // namespace
}  // namespace vantrel

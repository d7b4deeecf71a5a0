// platform/files.h on a real temporary folder: whole reads, safe replacement
// and copy-and-replace, and what each leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace vantrel::platform {
namespace {

// Each test gets its own folder, named from the process id and the test name; it is emptied before
// the test and removed afterwards.
class PlatformFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vantrel-pfiles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The read must succeed, meaning an error_code that converts to false, before its contents are
  // returned.
  static std::string contents(const fs::path& p) {
    std::string out;
    EXPECT_FALSE(read_whole_file(p, out));
    return out;
  }
  // Keeps only the permission bits; if stat fails, st stays zeroed and the result is 0.
  static unsigned mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
  // Counts top-level entries, so a temporary file left beside the target would raise the count.
  size_t entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(PlatformFiles, ReplaceWritesWholeKeepsModeAndLeavesNoTemporary) {
  const fs::path file = dir_ / "a.json";
  // The options set mode 0600 for a file that does not yet exist.
  ASSERT_FALSE(replace_file(file, std::string(100000, 'x'), {0600, false}));
  EXPECT_EQ(contents(file), std::string(100000, 'x'));
  EXPECT_EQ(mode_of(file), 0600u);

  fs::permissions(file, fs::perms(0640));
  ASSERT_FALSE(replace_file(file, "short"));
  EXPECT_EQ(contents(file), "short");
  EXPECT_EQ(mode_of(file), 0640u);  // an existing file keeps its bits
  // Only a.json remains after both replacements.
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PlatformFiles, FailedReplaceLeavesTheOldFileWhole) {
  fs::create_directories(dir_ / "folder");
  // Replacing a directory fails with is_a_directory and leaves the directory as it was.
  EXPECT_EQ(replace_file(dir_ / "folder", "data"), std::errc::is_a_directory);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_EQ(replace_file(dir_ / "missing" / "x", "data"), std::errc::no_such_file_or_directory);
  std::string out;
  EXPECT_EQ(read_whole_file(dir_ / "nothing", out), std::errc::no_such_file_or_directory);
  // An empty error code gives empty text.
  EXPECT_EQ(error_text({}), "");
  // Only "folder" exists: the failed calls left nothing behind.
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PlatformFiles, CopyAndReplaceOverwritesTheDestinationOnly) {
  const fs::path from = dir_ / "from.db", to = dir_ / "to.db";
  std::ofstream(from, std::ios::binary) << "new contents";
  std::ofstream(to, std::ios::binary) << "old";
  // Returns an error_code that is false on success; the source stays where it is, with the same
  // contents.
  ASSERT_FALSE(copy_and_replace(from, to));
  EXPECT_EQ(contents(to), "new contents");
  EXPECT_EQ(contents(from), "new contents");
  EXPECT_EQ(entries(), 2u);

  // A missing source fails and leaves the destination's old contents untouched.
  EXPECT_TRUE(copy_and_replace(dir_ / "absent.db", to));
  EXPECT_EQ(contents(to), "new contents");
  EXPECT_EQ(entries(), 2u);
}

}  // namespace
}  // namespace vantrel::platform

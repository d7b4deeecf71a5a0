// read_file and write_file on a real temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lib/core/file_commands.h"

namespace fs = std::filesystem;

namespace vantrel {
namespace {

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name carries the process id and test name, so concurrent runs and separate tests do not
    // share a folder. Leftovers from an earlier run are removed first.
    dir_ = fs::temp_directory_path() / ("vantrel-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& rel) const { return (dir_ / rel).string(); }
  static std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Binary mode writes the bytes exactly as given.
  static void put(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

  fs::path dir_;
};

// Missing files and folders give an exact message. A folder, a Latin-1 byte and an overlong UTF-8
// sequence each give a prefix plus a reason. A file over kMaxReadFileBytes is refused with a fixed
// message.
TEST_F(FileCommands, ReadFailures) {
  put(path("latin1.txt"), "caf\xe9");
  put(path("overlong.txt"), "\xc0\xaf");
  // Sparse: takes no room on disk, but reports a size over the limit.
  put(path("huge.vtx"), "{");
  // One byte over the limit, the rest zeros.
  fs::resize_file(path("huge.vtx"), kMaxReadFileBytes + 1);
  struct Case {
    std::string path;
    std::string error_prefix;
    bool exact;
  } cases[] = {
      {path("missing.vtx"), "File does not exist", true},
      {path("no/such/folder/a.vtx"), "File does not exist", true},
      {dir_.string(), "Failed to read file: ", false},
      {path("latin1.txt"), "Failed to read file: ", false},
      {path("overlong.txt"), "Failed to read file: ", false},
      {path("huge.vtx"), "Failed to read file: the file is larger than 256 MB", true},
  };
  for (const auto& c : cases) {
    CallResult r = read_text_file(c.path);
    ASSERT_FALSE(r.ok) << c.path;
    if (c.exact) {
      EXPECT_EQ(r.error, c.error_prefix);
    } else {
      EXPECT_EQ(r.error.rfind(c.error_prefix, 0), 0u) << r.error;
      EXPECT_GT(r.error.size(), c.error_prefix.size()) << "a reason follows";
    }
  }
}

TEST_F(FileCommands, ReadsUtf8TextWhole) {
  // The const char* constructor stops at the NUL before tail, so the 10-byte string appended next
  // is what puts a NUL and after-nul into the file. The read must keep every byte past it.
  std::string text = "{\"name\":\"Ünïcødé ✅\"}\n\0tail";
  text += std::string("\0after-nul", 10);
  put(path("backup.vtx"), text);
  CallResult r = read_text_file(path("backup.vtx"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value.get<std::string>(), text);
}

// The missing folders are created, and the shorter second write leaves no tail of the first. The
// directory count shows no other file remains beside the target.
TEST_F(FileCommands, WriteCreatesFoldersAndReplacesWhole) {
  std::string target = path("backups/2026/full.vtx");
  CallResult first = write_text_file(target, std::string(10000, 'x'));
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(contents(target), std::string(10000, 'x'));

  CallResult second = write_text_file(target, "short ✅");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(contents(target), "short ✅");
  // Nothing else is left behind in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "backups/2026"), fs::directory_iterator()), 1);
}

// A file in the parent's place fails at folder creation, while a folder as the target fails the
// write and is left in place.
TEST_F(FileCommands, WriteFailures) {
  put(path("plain-file"), "x");
  fs::create_directories(path("a-folder"));
  CallResult under_file = write_text_file(path("plain-file/child.vtx"), "data");
  ASSERT_FALSE(under_file.ok);
  EXPECT_EQ(under_file.error.rfind("Failed to create directory: ", 0), 0u) << under_file.error;

  CallResult onto_folder = write_text_file(path("a-folder"), "data");
  ASSERT_FALSE(onto_folder.ok);
  EXPECT_EQ(onto_folder.error.rfind("Failed to write file: ", 0), 0u) << onto_folder.error;
  EXPECT_TRUE(fs::is_directory(path("a-folder")));
}

}  // namespace
}  // namespace vantrel

#include "platform/log.h"

namespace vantrel {
namespace {

// Wraps the path in double quotes and puts a backslash before each backslash and each double quote
// inside it.
TEST(QuotePath, QuotesAndDoublesBackslashes) {
  EXPECT_EQ(quote_path("C:\\Users\\me\\a.vtx"), "\"C:\\\\Users\\\\me\\\\a.vtx\"");
  EXPECT_EQ(quote_path("/home/me/a \"b\".vtx"), "\"/home/me/a \\\"b\\\".vtx\"");
}

}  // namespace
}  // namespace vantrel

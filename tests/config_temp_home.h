// A throw-away home for tests of the configuration store, the storage folder
// and the legacy file: HOME and XDG_* point into a fresh temporary folder for
// the duration of one test, so no test ever touches the real user folders.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace vantrel::testing_support {

// SetUp saves the variables, points HOME and the XDG folders inside a fresh temporary folder and
// unsets XDG_DOCUMENTS_DIR. TearDown restores the variables and deletes the folder.
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vantrel-config-test-XXXXXX";
    // mkdtemp writes the created folder's name over the XXXXXX in place, so pattern holds the real
    // path afterwards.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = std::filesystem::path(pattern);
    home_ = root_ / "home";
    std::filesystem::create_directories(home_);
    for (const char* name : kVariables) {
      const char* old = std::getenv(name);
      // An absent variable is saved as nullopt, so TearDown unsets it instead of setting it empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home_ / ".local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home_ / ".local/state").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing in TearDown.
    std::filesystem::remove_all(root_, ec);
  }

  const std::filesystem::path& home() const { return home_; }
  const std::filesystem::path& root() const { return root_; }
  // Built from home_, not from XDG_CONFIG_HOME, so a test that moves that variable still gets this
  // path.
  std::filesystem::path store_file() const { return home_ / ".config/Vantrel/registry.json"; }

  // Creates missing parent folders and truncates, so the file holds exactly content.
  static void write_file(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
  }
  static std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }

 private:
  // PATH is saved and restored though SetUp leaves it alone, so a test that changes it is undone.
  static constexpr const char* kVariables[] = {"HOME",           "XDG_CONFIG_HOME",   "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                               "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR", "PATH"};
  std::filesystem::path root_;
  std::filesystem::path home_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace vantrel::testing_support

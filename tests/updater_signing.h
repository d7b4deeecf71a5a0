// Release signing for updater tests: a minisign key pair made at run time in
// a temporary folder (never a key kept in the repository), files signed with
// Debian's minisign tool, and small file helpers.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sodium.h>

namespace vantrel::testing_support {

namespace fs = std::filesystem;

// Runs a program without a shell; returns its exit status (-1 if it did not run).
inline int run_program(std::vector<std::string> args, std::string* output = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gchar *out = nullptr, *err = nullptr;
  gint status = 0;
  if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err, &status, nullptr))
    return -1;
  if (output) *output = std::string(out ? out : "") + (err ? err : "");
  g_free(out);
  g_free(err);
  return g_spawn_check_wait_status(status, nullptr) ? 0 : 1;
}

inline std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

inline void write_text(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

inline fs::path make_temp_folder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

// One key pair in its own folder.
class SigningKey {
 public:
  explicit SigningKey(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    std::string output;
    ok_ = run_program({"minisign", "-G", "-W", "-f", "-p", pub().string(), "-s", secret().string()}, &output) == 0;
    EXPECT_TRUE(ok_) << "minisign -G failed: " << output;
  }

  // The public key as the build setting holds it: base64 of the key file.
  std::string public_key_setting() const {
    std::string file = read_text(pub());
    std::string out(sodium_base64_ENCODED_LEN(file.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.find('\0'));
    return out;
  }

  // Signs `file`; returns the signature file's text. `legacy` makes the
  // older whole-file "Ed" kind.
  std::string sign(const fs::path& file, const std::string& trusted_comment, bool legacy = false) const {
    fs::path sig = file.string() + ".minisig";
    std::vector<std::string> args = {"minisign", "-S",         "-s", secret().string(), "-m", file.string(),
                                     "-x",       sig.string(), "-t", trusted_comment};
    if (legacy) args.push_back("-l");
    std::string output;
    EXPECT_EQ(run_program(args, &output), 0) << "minisign -S failed: " << output;
    return read_text(sig);
  }

  fs::path pub() const { return folder_ / "key.pub"; }
  fs::path secret() const { return folder_ / "key.sec"; }

 private:
  fs::path folder_;
  bool ok_ = false;
};

}  // namespace vantrel::testing_support

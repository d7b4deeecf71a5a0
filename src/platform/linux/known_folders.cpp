/*
 * Finds the user's home and documents folders on Linux. home_folder prefers $HOME and falls back
 * to the password database entry for the real user id. documents_folder builds on it, trying
 * $XDG_DOCUMENTS_DIR, then the user-dirs.dirs file, then home/Documents. Each returns nullopt when
 * it finds nothing usable.
 */
#include "platform/known_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace vantrel::platform {

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to the empty string both count as absent.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a double-quoted text that
// is either an absolute path or "$HOME/" followed by a path.
std::optional<fs::path> documents_from_user_dirs(const fs::path& home) {
  // The config folder is $XDG_CONFIG_HOME when that is set and non-empty, else home/.config. A
  // file that cannot be opened yields no lines and so gives nullopt.
  fs::path config = env("XDG_CONFIG_HOME") ? fs::path(*env("XDG_CONFIG_HOME")) : home / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
      // A backslash takes the next character literally; a lone backslash at the end is kept.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      unescaped += value[i];
    }
    for (const std::string prefix : {"$HOME", "${HOME}"}) {
      if (unescaped.compare(0, prefix.size(), prefix) == 0) {
        std::string rest = unescaped.substr(prefix.size());
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        // Example: "$HOME/Docs" gives home/Docs, while "$HOME" or "$HOME/" gives home itself.
        // Leading slashes are stripped so the join does not discard home for an absolute path.
        return rest.empty() ? home : home / rest;
      }
    }
    // A value that is neither home-relative nor absolute is skipped, and the search goes on to
    // later lines.
    if (!unescaped.empty() && unescaped.front() == '/') return fs::path(unescaped);
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> home_folder() {
  if (auto home = env("HOME")) return fs::path(*home);
  // sysconf may return -1 when there is no fixed limit; a 16384-byte buffer is used then.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return fs::path(found->pw_dir);
  return std::nullopt;
}

std::optional<fs::path> documents_folder() {
  auto home = home_folder();
  if (auto direct = env("XDG_DOCUMENTS_DIR")) {
    std::string value = *direct;
    // Only the "$HOME/" form is expanded here, and only when a home folder is known; anything else
    // is taken literally.
    if (home && value.compare(0, 6, "$HOME/") == 0) return *home / value.substr(6);
    return fs::path(value);
  }
  if (!home) return std::nullopt;
  if (auto configured = documents_from_user_dirs(*home)) return configured;
  return *home / "Documents";
}

}  // namespace vantrel::platform

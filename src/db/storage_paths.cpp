/*
 * Maps a storage location text to its storage folder and to the database file inside it; of these
 * functions only resolve_db_path touches the disk, by creating the folder.
 */
#include "db/storage_paths.h"

#include "platform/known_folders.h"
#include "platform/utf8.h"

namespace vantrel {

namespace fs = std::filesystem;

PathOutcome default_storage_folder() {
  auto documents = platform::documents_folder();
  if (!documents) return {{}, "Failed to get Documents directory"};
  return {*documents / "Vantrels", {}};
}

PathOutcome storage_folder_for(const std::optional<std::string>& location) {
  if (!location) return default_storage_folder();
  const std::string& text = *location;
  // Only "~" alone or followed by a slash or backslash is expanded; "~notes" stays a literal path.
  // For "~/notes", substr(2) gives "notes" under the home folder.
  bool home_relative = text.size() > 1 && text[0] == '~' && (text[1] == '/' || text[1] == '\\');
  if (home_relative || text == "~") {
    auto home = platform::home_folder();
    if (!home) return {{}, "Failed to get home directory"};
    return {home_relative ? *home / text.substr(2) : *home, {}};
  }
  // An empty string becomes an empty path, which resolves relative to the working folder.
  return {fs::path(text), {}};
}

PathOutcome resolve_db_path(const std::optional<std::string>& location) {
  PathOutcome folder = storage_folder_for(location);
  if (!folder.ok()) return folder;
  std::error_code ec;
  // An empty path names the working folder, which exists.
  if (!folder.path.empty()) fs::create_directories(folder.path, ec);
  if (ec) return {{}, "Failed to create storage directory: " + ec.message()};
  // For the empty path the result is just "vantrel.db", relative to the working folder.
  return {folder.path / kDatabaseFileName, {}};
}

std::string path_text(const fs::path& path) { return platform::to_valid_utf8(path.native()); }

}  // namespace vantrel

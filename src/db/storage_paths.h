// From the configured storage location text to the storage folder and the
// database file inside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

inline constexpr const char* kDatabaseFileName = "vantrel.db";

struct PathOutcome {
  std::filesystem::path path;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// The storage folder a location text names, without touching the disk:
// null -> Documents/Vantrels, "~" -> home, "~/rest" or "~\rest" -> home/rest,
// anything else as a path.
PathOutcome storage_folder_for(const std::optional<std::string>& location);

// The database file of a location; creates the storage folder.
PathOutcome resolve_db_path(const std::optional<std::string>& location);

// The default storage folder (Documents/Vantrels); not created.
PathOutcome default_storage_folder();

// A path as the user interface gets it: UTF-8 text, with every byte sequence
// that is not UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace vantrel
